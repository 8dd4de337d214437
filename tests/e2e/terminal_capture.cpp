// Turns tmux's capture of a pane (capture-pane -p -e: the rows with their
// SGR colours) and its cursor into the dump of what the pane shows
// (terminal_dump.h).
//
//   tmux capture-pane -p -e | terminal_capture CURSOR_X CURSOR_Y CURSOR_FLAG
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "terminal_dump.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: terminal_capture CURSOR_X CURSOR_Y CURSOR_FLAG < capture\n");
    return 2;
  }
  minas::TerminalEmulator terminal;
  std::string line;
  for (int row = 0; row < minas::TerminalEmulator::ROWS && std::getline(std::cin, line); ++row) {
    // Each row from its first column; tmux's colours run on from the row before.
    terminal.feed("\x1b[" + std::to_string(row + 1) + ";1H");
    terminal.feed(line);
  }
  if (!terminal.unknown.empty()) {
    std::fprintf(stderr, "terminal_capture: sequences not understood: %s\n", terminal.unknown.c_str());
    return 1;
  }
  minas::ShownScreen shown;
  for (int r = 0; r < minas::TerminalEmulator::ROWS; ++r) {
    for (int c = 0; c < minas::TerminalEmulator::COLUMNS; ++c) shown.cells[r][c] = terminal.cells[r][c];
  }
  shown.cursorColumn = std::atoi(argv[1]);
  shown.cursorRow = std::atoi(argv[2]);
  shown.cursorVisible = std::atoi(argv[3]) != 0;
  std::fputs(minas::dumpScreen(shown).c_str(), stdout);
  return 0;
}
