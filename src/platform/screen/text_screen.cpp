/*
 * Carries out console output on a grid of character cells and records which cells to present
 * again. The writing functions end in put, which stores a character in the current colour and
 * advances the cursor, wrapping and scrolling as needed. The cursor stays within the screen
 * because gotoXY refuses positions outside it and newLine stops at the last row; put indexes the
 * cells relying on that.
 */
#include "platform/screen/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/text/number_to_text.h"

namespace minas {

namespace {

// Cells one apart are sent as one rectangle.
constexpr int CELL_CLOSENESS = 1;

void markCell(TextScreen& s, int column, int row) {
  // From 1-based cell to 0-based rectangle with exclusive ends: column 80, row 25 gives 79, 24,
  // 80, 25.
  markRect(s.dirty, DirtyRect{column - 1, row - 1, column, row}, CELL_CLOSENESS);
}

void moveCursor(TextScreen& s, int column, int row) {
  if (s.cursorColumn == column && s.cursorRow == row) return;
  // A visible cursor is part of the picture, so both the cell it leaves and the one it enters are
  // marked.
  if (s.cursorVisible()) markCell(s, s.cursorColumn, s.cursorRow);
  s.cursorColumn = column;
  s.cursorRow = row;
  if (s.cursorVisible()) markCell(s, column, row);
}

void scrollUp(TextScreen& s) {
  // Source and destination overlap by 23 rows, which memmove allows and memcpy does not.
  std::memmove(&s.cells[0][0], &s.cells[1][0], sizeof(TextCell) * TEXT_COLUMNS * (TEXT_ROWS - 1));
  for (TextCell& cell : s.cells[TEXT_ROWS - 1]) cell = TextCell{' ', s.color};
  markWhole(s.dirty);
}

// Down one row to column 1; the screen scrolls when the cursor leaves the last row.
void newLine(TextScreen& s) {
  if (s.cursorRow == TEXT_ROWS) {
    scrollUp(s);
    moveCursor(s, 1, TEXT_ROWS);
  } else {
    moveCursor(s, 1, s.cursorRow + 1);
  }
}

void put(TextScreen& s, char c) {
  TextCell& cell = s.cells[s.cursorRow - 1][s.cursorColumn - 1];
  const TextCell next{static_cast<std::uint8_t>(c), s.color};
  if (cell.ch != next.ch || cell.color != next.color) {
    cell = next;
    markCell(s, s.cursorColumn, s.cursorRow);
  }
  // Wrapping happens at once, not at the next character: writing in column 80 of row 25 already
  // scrolls the screen.
  if (s.cursorColumn == TEXT_COLUMNS) {
    newLine(s);
  } else {
    moveCursor(s, s.cursorColumn + 1, s.cursorRow);
  }
}

}  // namespace

void clearScreen(TextScreen& s) {
  for (auto& row : s.cells) {
    for (TextCell& cell : row) {
      // A blank's colour shows only in the cursor, but a new screen is
      // sent whole anyway.
      if (cell.ch != ' ' || cell.color != s.color) markWhole(s.dirty);
      cell = TextCell{' ', s.color};
    }
  }
  moveCursor(s, 1, 1);
}

void gotoXY(TextScreen& s, int column, int row) {
  // A refused position leaves the cursor where it was, and writeAt then writes from there.
  if (column < 1 || column > TEXT_COLUMNS || row < 1 || row > TEXT_ROWS) return;
  moveCursor(s, column, row);
}

// Only the low four bits count: 23 becomes 7.
void setTextColor(TextScreen& s, int color) { s.color = static_cast<std::uint8_t>(color & 15); }

void write(TextScreen& s, std::string_view text) {
  for (char c : text) put(s, c);
}

void write(TextScreen& s, std::string_view text, int width) {
  // "42" in width 5 gets three blanks first; text longer than the width is written whole.
  for (int i = static_cast<int>(text.size()); i < width; ++i) put(s, ' ');
  write(s, text);
}

void writeChar(TextScreen& s, char c) { put(s, c); }

void writeInteger(TextScreen& s, std::int32_t n) { write(s, numberToText(n).view()); }

void writeLine(TextScreen& s) { newLine(s); }

void writeAt(TextScreen& s, int column, int row, int color, std::string_view text) {
  gotoXY(s, column, row);
  setTextColor(s, color);
  write(s, text);
}

void setCursorShape(TextScreen& s, int startLine, int endLine) {
  const auto start = static_cast<std::uint8_t>(startLine);
  const auto end = static_cast<std::uint8_t>(endLine);
  if (s.cursorStart == start && s.cursorEnd == end) return;
  s.cursorStart = start;
  s.cursorEnd = end;
  // Marked whether or not the cursor is visible now, since a cursor just hidden must also be
  // erased from its cell.
  markCell(s, s.cursorColumn, s.cursorRow);
}

void markCursorCell(TextScreen& s) { markCell(s, s.cursorColumn, s.cursorRow); }

}  // namespace minas
