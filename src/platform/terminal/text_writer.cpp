#include "platform/terminal/text_writer.h"

#include "platform/text/cp437.h"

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

void drawRect(const TextScreen& screen, const DirtyRect& r, int top, TerminalCanvas& canvas) {
  for (int row = r.top < top ? top : r.top; row < r.bottom && row < TEXT_ROWS && row - top < CANVAS_ROWS; ++row) {
    for (int column = r.left; column < r.right && column < TEXT_COLUMNS; ++column) {
      canvas.cells[row - top][column] = cellOf(screen.cells[row][column]);
    }
  }
}

// The text screen's regions as canvas rows, for a view from row `top`.
DirtyRegions onCanvas(const DirtyRegions& regions, int top) {
  if (regions.whole || top == 0) return regions;
  DirtyRegions shifted;
  for (int i = 0; i < regions.count; ++i) {
    DirtyRect r = regions.rects[i];
    r.top = r.top > top ? r.top - top : 0;
    r.bottom -= top;
    if (r.bottom > 0) markRect(shifted, r, 0);
  }
  return shifted;
}

}  // namespace

void writeRowsBehind(const TextScreen& screen, const TerminalCanvas& canvas, std::string& out) {
  // Whole rows, blanks too in their black: the screen reads as it did on a
  // terminal of a light background as well. The cursor's row too when
  // something stands on it before the cursor.
  const int rows = screen.cursorColumn > 1 ? screen.cursorRow : screen.cursorRow - 1;
  for (int row = 0; row < rows && row < TEXT_ROWS; ++row) {
    bool penSet = false;
    TerminalCell pen;
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      const TerminalCell cell = cellOf(screen.cells[row][column]);
      if (!penSet || cell.foreground != pen.foreground || cell.background != pen.background ||
          cell.flags != pen.flags) {
        appendPen(cell, canvas.colors, out);
        pen = cell;
        penSet = true;
      }
      appendShown(canvas.charset, cell.ch, out);
    }
    out += "\x1b[0m\r\n";
  }
}

std::uint32_t terminalTextColor(int pcColor) {
  // The PC's order has blue before red; the terminal's red first.
  static constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansiColor(ANSI_OF_PC[pcColor & 7] + (pcColor & 8));
}

int viewTop(const TextScreen& screen, int rows) {
  if (rows >= TEXT_ROWS) return 0;
  const int below = screen.cursorRow - rows;
  return below > 0 ? below : 0;
}

DirtyRegions drawTextScreen(const TextScreen& screen, const DirtyRegions& changed, TerminalCanvas& canvas) {
  const int top = viewTop(screen, canvas.rows);
  DirtyRegions regions = changed;
  // A view moved shows every row anew.
  if (top != canvas.textTop) markWhole(regions);
  canvas.textTop = top;
  if (regions.whole) {
    drawRect(screen, DirtyRect{0, 0, TEXT_COLUMNS, TEXT_ROWS}, top, canvas);
  } else {
    for (int i = 0; i < regions.count; ++i) drawRect(screen, regions.rects[i], top, canvas);
  }
  canvas.cursorColumn = screen.cursorColumn - 1;
  canvas.cursorRow = screen.cursorRow - 1 - top;
  // The underline style covers the bottom two scan lines; taller ones show
  // as a block (a terminal has no half block).
  if (!screen.cursorVisible()) {
    canvas.cursor = CursorShape::HIDDEN;
  } else {
    canvas.cursor = screen.cursorEnd - screen.cursorStart < 2 ? CursorShape::UNDERLINE : CursorShape::BLOCK;
  }
  return onCanvas(regions, top);
}

}  // namespace minas
