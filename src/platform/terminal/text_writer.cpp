#include "platform/terminal/text_writer.h"

#include "platform/cp437.h"

namespace minas {

namespace {

TerminalCell cellOf(const TextCell& cell) {
  TerminalCell c;
  // NUL shows as a blank on the PC.
  c.ch = cell.ch == 0 ? U' ' : CP437_TO_UNICODE[cell.ch];
  c.foreground = terminalTextColor(cell.color & 15);
  c.background = terminalTextColor((cell.color >> 4) & 7);
  c.flags = (cell.color & TEXT_BLINK) ? CELL_BLINK : 0;
  return c;
}

void drawRect(const TextScreen& screen, const DirtyRect& r, TerminalCanvas& canvas) {
  for (int row = r.top; row < r.bottom && row < TEXT_ROWS; ++row) {
    for (int column = r.left; column < r.right && column < TEXT_COLUMNS; ++column) {
      canvas.cells[row][column] = cellOf(screen.cells[row][column]);
    }
  }
}

}  // namespace

std::uint32_t terminalTextColor(int pcColor) {
  // The PC's order has blue before red; the terminal's red first.
  static constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansiColor(ANSI_OF_PC[pcColor & 7] + (pcColor & 8));
}

void drawTextScreen(const TextScreen& screen, const DirtyRegions& regions, TerminalCanvas& canvas) {
  if (regions.whole) {
    drawRect(screen, DirtyRect{0, 0, TEXT_COLUMNS, TEXT_ROWS}, canvas);
  } else {
    for (int i = 0; i < regions.count; ++i) drawRect(screen, regions.rects[i], canvas);
  }
  canvas.cursorColumn = screen.cursorColumn - 1;
  canvas.cursorRow = screen.cursorRow - 1;
  // The underline style covers the bottom two scan lines; taller ones show
  // as a block (a terminal has no half block).
  if (!screen.cursorVisible()) {
    canvas.cursor = CursorShape::HIDDEN;
  } else {
    canvas.cursor = screen.cursorEnd - screen.cursorStart < 2 ? CursorShape::UNDERLINE : CursorShape::BLOCK;
  }
}

}  // namespace minas
