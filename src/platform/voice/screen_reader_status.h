// Whether the desktop session says a screen reader runs: the
// ScreenReaderEnabled property of org.a11y.Status on its accessibility bus
// (which Orca sets), read over the session's D-Bus.
#pragma once

namespace minas {

// False where there is no session bus or no accessibility bus to ask.
bool screenReaderRunning();

}  // namespace minas
