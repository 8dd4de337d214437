// The screen shown when the player leaves: credit, greetings, a growing row
// of dots and a closing line typed out letter by letter.
#pragma once

namespace minas {

// Takes 2.6 s of pauses in all; reads no key, so keys typed meanwhile stay
// queued and do not shorten it.
void showFarewell();

// The farewell stays in view, as it stayed on the console, until a key or a
// click: those that came while it was drawn do not count.
void waitAfterFarewell();

}  // namespace minas
