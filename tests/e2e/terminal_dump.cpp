/*
 * Flattens a screen into text, a line of characters and a line of colours for each row and the
 * cursor last, evening out differences a viewer would not see.
 */
#include "terminal_dump.h"

#include "platform/terminal/terminal_canvas.h"
#include "platform/text/utf8.h"

namespace minas {

std::string dumpScreen(const ShownScreen& screen) {
  std::string out;
  for (int row = 0; row < DUMP_ROWS; ++row) {
    std::string text, colors;
    for (int column = 0; column < TerminalEmulator::COLUMNS; ++column) {
      const EmulatedCell& cell = screen.cells[row][column];
      appendUtf8(cell.ch < 0x20 ? U' ' : cell.ch, text);
      // A blank's colours show nowhere but under a reverse video or a
      // background of their own: only those are compared.
      if (cell.ch == U' ' && !cell.reverse && (cell.background == 40 || cell.background == 49)) continue;
      // Background 49 is written as 40, so the two compare equal: a visible cell in column 0 with
      // colours 37 and 49 gives "1=37/40".
      colors += " " + std::to_string(column + 1) + "=" + std::to_string(cell.foreground) + "/" +
                std::to_string(cell.background == 49 ? 40 : cell.background) + (cell.blink ? "b" : "") +
                (cell.reverse ? "r" : "");
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += "row " + std::to_string(row + 1) + ": " + text + "\n";
    out += "colours " + std::to_string(row + 1) + ":" + colors + "\n";
  }
  // A hidden cursor's position is left out, so screens that differ just there still match; a
  // visible one at 0, 0 gives "cursor: 1 1".
  out += screen.cursorVisible
             ? "cursor: " + std::to_string(screen.cursorColumn + 1) + " " + std::to_string(screen.cursorRow + 1) + "\n"
             : std::string("cursor: hidden\n");
  return out;
}

}  // namespace minas
