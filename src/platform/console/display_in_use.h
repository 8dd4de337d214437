// The display the game waits on and shows through (the presenter,
// platform/present/presenter.h), as the shell sets it, and the program's
// end through it. Only the console holds it: a back end reaches no display
// but the events it is handed.
#pragma once

#include "platform/console/display_in_use.h"
#include "platform/present/display.h"

namespace minas {

// The display in use. Using it before one was set is a programming error:
// the program says so on stderr and aborts.
Display& display();
// nullptr: no display.
void setDisplay(Display* display);

// Ends the program now with `code`, after the display in use was shut down.
[[noreturn]] void endProgram(int code);

}  // namespace minas
