// The 80 x 25 text screen as plain data, and the console operations that
// write on it. Positions are 1-based (column, row).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/dirty_regions.h"

namespace minas {

inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;
inline constexpr std::uint8_t CURSOR_HIDDEN_LINE = 0x20;

struct TextCell {
  std::uint8_t ch = ' ';   // CP437 code
  std::uint8_t color = 7;  // text colour 0 to 15 on black
};

struct TextScreen {
  TextCell cells[TEXT_ROWS][TEXT_COLUMNS];
  int cursorColumn = 1;
  int cursorRow = 1;
  std::uint8_t color = 7;
  std::uint8_t cursorStart = 6;  // scan lines 0 (top) to 7 (bottom)
  std::uint8_t cursorEnd = 7;
  // Cells (0-based column and row) changed since the last present.
  DirtyRegions dirty;

  const TextCell& at(int column, int row) const { return cells[row - 1][column - 1]; }
  bool cursorVisible() const { return (cursorStart & CURSOR_HIDDEN_LINE) == 0 && cursorStart <= cursorEnd; }
};

// The console's operations on a text screen (platform/console/ gives them
// the program's own).
void clearScreen(TextScreen& s);
void gotoXY(TextScreen& s, int column, int row);
void setTextColor(TextScreen& s, int color);
void write(TextScreen& s, std::string_view text);
void write(TextScreen& s, std::string_view text, int width);  // right-aligned in `width` columns
void writeChar(TextScreen& s, char c);
void writeInteger(TextScreen& s, std::int32_t n);
void writeLine(TextScreen& s);
// gotoXY, setTextColor and write in one: how the screens lay out their texts.
void writeAt(TextScreen& s, int column, int row, int color, std::string_view text);
void setCursorShape(TextScreen& s, int startLine, int endLine);
// The cell under the cursor is to be presented again: its blink phase changed.
void markCursorCell(TextScreen& s);

}  // namespace minas
