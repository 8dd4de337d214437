// Where the game plays when the command line did not say: in a window
// where a window system can be reached, else in the terminal it was
// started from (so `ssh host minas` just plays), else nowhere, with the
// window's clear error. A terminal that can show no screen (TERM=dumb)
// gets the plain lines of text instead.
#pragma once

#include "shell/command_line.h"

namespace minas {

enum class DisplayKind { WINDOW, TERMINAL, PLAIN };

struct DisplayPlan {
  DisplayKind first = DisplayKind::WINDOW;
  bool terminalIfWindowFails = false;
  DisplayKind terminal = DisplayKind::TERMINAL;  // how the terminal plays, first or after the window
};

// `windowSystem`: DISPLAY or WAYLAND_DISPLAY is set; `onTerminal`:
// standard input and output are a terminal; `dumbTerminal`: its
// description cannot put the cursor at a cell (TERM=dumb, as Emacs's shell
// sets it).
DisplayPlan planDisplay(DisplayChoice choice, bool windowSystem, bool onTerminal, bool dumbTerminal = false);

}  // namespace minas
