#include "platform/terminal/terminal_canvas.h"

#include "platform/terminal/terminal_charset.h"
#include "platform/text/utf8.h"

namespace minas {

namespace {

// DECSCUSR shapes; the blinking ones, since the PC's cursor blinks.
constexpr int SHAPE_BLOCK = 1;
constexpr int SHAPE_UNDERLINE = 3;
// A run of unchanged cells shorter than this is sent again rather than
// jumped over: a cursor move costs about as much.
constexpr int JUMP_COST = 6;

void appendNumber(std::uint32_t n, std::string& out) { out += std::to_string(n); }

// `base` 30 for the foreground, 40 for the background.
void appendColor(std::uint32_t color, int base, std::string& out) {
  out += ';';
  if (color >= 0x1000000u) {
    appendNumber(static_cast<std::uint32_t>(base + 8), out);
    out += ";2;";
    appendNumber(color >> 16 & 0xFF, out);
    out += ';';
    appendNumber(color >> 8 & 0xFF, out);
    out += ';';
    appendNumber(color & 0xFF, out);
  } else if (color >= 0x100u) {
    appendNumber(static_cast<std::uint32_t>(base + 8), out);
    out += ";5;";
    appendNumber(color & 0xFF, out);
  } else {
    // The bright set by its own numbers, never as bold: many terminals
    // draw bold in another font.
    appendNumber(static_cast<std::uint32_t>((color < 8 ? base : base + 60) + static_cast<int>(color & 7)), out);
  }
}

bool samePen(const TerminalCell& a, const TerminalCell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.flags == b.flags;
}

void setPen(const TerminalCanvas& canvas, ShownCanvas& shown, const TerminalCell& cell, std::string& out) {
  if (shown.penKnown && samePen(shown.pen, cell)) return;
  appendPen(cell, canvas.colors, out);
  shown.pen = cell;
  shown.penKnown = true;
}

void moveTo(const TerminalCanvas& canvas, ShownCanvas& shown, int column, int row, std::string& out) {
  if (shown.column == column && shown.row == row) return;
  out += "\x1b[";
  appendNumber(static_cast<std::uint32_t>(canvas.originRow + row + 1), out);
  out += ';';
  appendNumber(static_cast<std::uint32_t>(canvas.originColumn + column + 1), out);
  out += 'H';
  shown.column = column;
  shown.row = row;
}

void putCell(const TerminalCanvas& canvas, ShownCanvas& shown, const TerminalCell& cell, int column, int row,
             std::string& out) {
  moveTo(canvas, shown, column, row, out);
  setPen(canvas, shown, cell, out);
  appendShown(canvas.charset, cell.ch, out);
  shown.cells[row][column] = cell;
  // Autowrap is off: the last column keeps the cursor where it is.
  shown.column = column + 1 < CANVAS_COLUMNS ? column + 1 : -1;
}

// `all`: the terminal's cells are unknown, so every one is sent.
void writeRow(const TerminalCanvas& canvas, int row, int left, int right, bool all, ShownCanvas& shown,
              std::string& out) {
  for (int column = left; column < right; ++column) {
    const TerminalCell& cell = canvas.cells[row][column];
    if (!all && cell == shown.cells[row][column]) continue;
    // Fill a short gap of unchanged cells when the cursor stands at its start.
    if (shown.row == row && shown.column >= left && shown.column < column && column - shown.column < JUMP_COST) {
      for (int between = shown.column; between < column; ++between) {
        putCell(canvas, shown, canvas.cells[row][between], between, row, out);
      }
    }
    putCell(canvas, shown, cell, column, row, out);
  }
}

void writeCursor(const TerminalCanvas& canvas, ShownCanvas& shown, std::string& out) {
  const bool visible = canvas.cursor != CursorShape::HIDDEN && canvas.cursorRow < canvas.rows;
  if (visible) {
    const int shape = canvas.cursor == CursorShape::UNDERLINE ? SHAPE_UNDERLINE : SHAPE_BLOCK;
    if (shape != shown.cursorShape) {
      out += "\x1b[";
      appendNumber(static_cast<std::uint32_t>(shape), out);
      out += " q";
      shown.cursorShape = shape;
    }
  }
  // Hidden or not, the cursor stands on its cell: a screen reader reads there.
  if (canvas.cursorRow < canvas.rows) moveTo(canvas, shown, canvas.cursorColumn, canvas.cursorRow, out);
  if (shown.cursorShown != (visible ? 1 : 0)) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    shown.cursorShown = visible ? 1 : 0;
  }
}

}  // namespace

void appendPen(const TerminalCell& cell, bool colors, std::string& out) {
  out += "\x1b[0";
  if (colors) {
    appendColor(cell.foreground, 30, out);
    appendColor(cell.background, 40, out);
  }
  if (cell.flags & CELL_BLINK) out += ";5";
  if (cell.flags & CELL_REVERSE) out += ";7";
  out += 'm';
}

void appendShown(const TerminalCharset* charset, char32_t c, std::string& out) {
  if (charset) {
    appendCharacter(*charset, c, out);
  } else {
    // A control character would act rather than show.
    appendUtf8(c < 0x20 ? U' ' : c, out);
  }
}

void writeCanvas(const TerminalCanvas& canvas, const DirtyRegions& regions, ShownCanvas& shown, std::string& out) {
  const int rows = canvas.rows < CANVAS_ROWS ? canvas.rows : CANVAS_ROWS;
  const bool all = !shown.known;
  if (all) {
    // Hide the cursor while the cells go out, so it does not run across.
    out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
    shown = ShownCanvas{};
    shown.known = true;
    shown.cursorShown = 0;
  }
  if (regions.whole || all) {
    for (int row = 0; row < rows; ++row) writeRow(canvas, row, 0, CANVAS_COLUMNS, all, shown, out);
  } else {
    for (int i = 0; i < regions.count; ++i) {
      const DirtyRect& r = regions.rects[i];
      for (int row = r.top; row < r.bottom && row < rows; ++row) {
        writeRow(canvas, row, r.left, r.right, false, shown, out);
      }
    }
  }
  writeCursor(canvas, shown, out);
}

}  // namespace minas
