// X errors while the window goes away. Xlib's own handler ends the program
// with exit code 1 on any error; one that comes back for a request made
// just before the window was destroyed (the window already gone) must not
// turn a good end into a failure.
#pragma once

namespace minas {

// Before SDL opens its connection, so that SDL's handler hands on to ours.
void watchX11Errors();
// From now on an X error is only noted on stderr.
void beginX11Shutdown();

}  // namespace minas
