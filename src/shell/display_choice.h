// Where the game plays when the command line did not say: in a window
// where a window system can be reached, else in the terminal it was
// started from (so `ssh host minas` just plays), else nowhere, with the
// window's clear error.
#pragma once

#include "shell/command_line.h"

namespace minas {

enum class DisplayKind { WINDOW, TERMINAL };

struct DisplayPlan {
  DisplayKind first = DisplayKind::WINDOW;
  bool terminalIfWindowFails = false;
};

// `windowSystem`: DISPLAY or WAYLAND_DISPLAY is set; `onTerminal`:
// standard input and output are a terminal.
DisplayPlan planDisplay(DisplayChoice choice, bool windowSystem, bool onTerminal);

}  // namespace minas
