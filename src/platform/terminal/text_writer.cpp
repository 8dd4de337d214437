#include "platform/terminal/text_writer.h"

#include "platform/cp437.h"

namespace minas {

namespace {

// The PC's colour order (blue before red) in the terminal's (red first).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// DECSCUSR shapes; the blinking ones, since the PC's cursor blinks.
constexpr int SHAPE_BLOCK = 1;
constexpr int SHAPE_UNDERLINE = 3;
// A run of unchanged cells shorter than this is sent again rather than
// jumped over: a cursor move costs about as much.
constexpr int JUMP_COST = 6;

void appendNumber(int n, std::string& out) { out += std::to_string(n); }

void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// NUL shows as a blank on the PC; the table's 0 would be a terminal's NUL.
char32_t shownCharacter(std::uint8_t ch) { return ch == 0 ? U' ' : CP437_TO_UNICODE[ch]; }

void moveTo(TerminalText& shown, int column, int row, std::string& out) {
  if (shown.column == column && shown.row == row) return;
  out += "\x1b[";
  appendNumber(row + 1, out);
  out += ';';
  appendNumber(column + 1, out);
  out += 'H';
  shown.column = column;
  shown.row = row;
}

void setAttribute(TerminalText& shown, std::uint8_t attribute, std::string& out) {
  if (shown.attribute == attribute) return;
  out += "\x1b[0;";
  appendSgrColors(attribute, out);
  out += 'm';
  shown.attribute = attribute;
}

void putCell(TerminalText& shown, const TextCell& cell, int column, int row, std::string& out) {
  moveTo(shown, column, row, out);
  setAttribute(shown, cell.color, out);
  appendUtf8(shownCharacter(cell.ch), out);
  shown.cells[row][column] = cell;
  // Autowrap is off: the last column keeps the cursor where it is.
  shown.column = column + 1 < TEXT_COLUMNS ? column + 1 : -1;
}

bool same(const TextCell& a, const TextCell& b) { return a.ch == b.ch && a.color == b.color; }

// `all`: the terminal's cells are unknown, so every one is sent.
void writeRow(const TextScreen& screen, int row, int left, int right, bool all, TerminalText& shown,
              std::string& out) {
  for (int column = left; column < right; ++column) {
    const TextCell& cell = screen.cells[row][column];
    if (!all && same(cell, shown.cells[row][column])) continue;
    // Fill a short gap of unchanged cells when the cursor stands at its start.
    if (shown.row == row && shown.column >= left && shown.column < column && column - shown.column < JUMP_COST) {
      for (int between = shown.column; between < column; ++between) {
        putCell(shown, screen.cells[row][between], between, row, out);
      }
    }
    putCell(shown, cell, column, row, out);
  }
}

int cursorShapeOf(const TextScreen& screen) {
  // The underline style covers the bottom two scan lines; taller ones show
  // as a block (a terminal has no half block).
  return screen.cursorEnd - screen.cursorStart < 2 ? SHAPE_UNDERLINE : SHAPE_BLOCK;
}

void writeCursor(const TextScreen& screen, int rows, TerminalText& shown, std::string& out) {
  const bool visible = screen.cursorVisible() && screen.cursorRow <= rows;
  if (visible) {
    if (const int shape = cursorShapeOf(screen); shape != shown.cursorShape) {
      out += "\x1b[";
      appendNumber(shape, out);
      out += " q";
      shown.cursorShape = shape;
    }
    moveTo(shown, screen.cursorColumn - 1, screen.cursorRow - 1, out);
  }
  if (shown.cursorShown != (visible ? 1 : 0)) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    shown.cursorShown = visible ? 1 : 0;
  }
}

}  // namespace

void appendSgrColors(std::uint8_t attribute, std::string& out) {
  const int foreground = attribute & 15;
  const int background = (attribute >> 4) & 7;
  // Bright colours as the bright SGR set, never as bold: many terminals
  // draw bold in another font.
  appendNumber((foreground < 8 ? 30 : 90) + ANSI_OF_PC[foreground & 7], out);
  out += ';';
  appendNumber(40 + ANSI_OF_PC[background], out);
  if (attribute & TEXT_BLINK) out += ";5";
}

void writeTextScreen(const TextScreen& screen, const DirtyRegions& regions, int rows, TerminalText& shown,
                     std::string& out) {
  if (rows > TEXT_ROWS) rows = TEXT_ROWS;
  const bool all = !shown.known;
  if (all) {
    // Hide the cursor while the cells go out, so it does not run across.
    out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
    shown = TerminalText{};
    shown.known = true;
    shown.cursorShown = 0;
  }
  if (regions.whole || all) {
    for (int row = 0; row < rows; ++row) writeRow(screen, row, 0, TEXT_COLUMNS, all, shown, out);
  } else {
    for (int i = 0; i < regions.count; ++i) {
      const DirtyRect& r = regions.rects[i];
      for (int row = r.top; row < r.bottom && row < rows; ++row) {
        writeRow(screen, row, r.left, r.right, false, shown, out);
      }
    }
  }
  writeCursor(screen, rows, shown, out);
}

}  // namespace minas
