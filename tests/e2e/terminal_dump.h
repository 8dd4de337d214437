// What a terminal shows, written as text that two runs can be compared by:
// rows 1 to 24 (what a terminal of 80 x 24 shows), each as its characters
// and the colours of its visible characters, then the cursor. The terminal
// end-to-end test writes one from tmux's capture of the game and one from
// the headless run of the same steps.
#pragma once

#include <string>

#include "support/terminal_emulator.h"

namespace minas {

inline constexpr int DUMP_ROWS = 24;

struct ShownScreen {
  EmulatedCell cells[TerminalEmulator::ROWS][TerminalEmulator::COLUMNS];
  bool cursorVisible = false;
  int cursorColumn = 0, cursorRow = 0;  // 0-based
};

std::string dumpScreen(const ShownScreen& screen);

}  // namespace minas
