#include "platform/plain/plain_commands.h"

#include <cstdlib>

#include "platform/screen/awaited_text.h"
#include "platform/text/cp437.h"
#include "platform/text/cp437_fold.h"

namespace minas {

namespace {

void add(PlainKeys& k, const KeyPress& press) {
  if (k.count < PLAIN_KEYS_MAX) k.keys[k.count++] = press;
}

void addRepeated(PlainKeys& k, std::uint8_t scan, int times) {
  for (int i = 0; i < times; ++i) add(k, extendedKey(scan));
}

// The UTF-8 characters of `text` as the keys that type them; those with no
// code page 437 character are left out.
void typeText(PlainKeys& k, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const int code = typedCharacterToCp437(decodeUtf8(text, pos, length));
    pos += length == 0 ? 1 : length;
    if (code > 0) add(k, keyCode(static_cast<std::uint8_t>(code)));
  }
}

bool isDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int clamp(int n, int low, int high) { return n < low ? low : n > high ? high : n; }

// From (column, row), 0-based, to the 1-based `row` and `column` typed.
void moveTo(PlainKeys& k, const ScreenWords& w, int row, int column, int columns, int rows) {
  const int toRow = clamp(row - 1, 0, rows - 1), toColumn = clamp(column - 1, 0, columns - 1);
  const int fromRow = w.pointerRow < 0 ? 0 : w.pointerRow, fromColumn = w.pointerColumn < 0 ? 0 : w.pointerColumn;
  addRepeated(k, toRow > fromRow ? SCAN_DOWN : SCAN_UP, std::abs(toRow - fromRow));
  addRepeated(k, toColumn > fromColumn ? SCAN_RIGHT : SCAN_LEFT, std::abs(toColumn - fromColumn));
}

constexpr std::string_view BOARD_LETTERS = "abidxmt";

// A word of other letters is a slip, not commands.
bool commandWord(std::string_view word) {
  for (char c : word) {
    if (BOARD_LETTERS.find(static_cast<char>(c | 0x20)) == std::string_view::npos) return false;
  }
  return true;
}

void boardWord(PlainKeys& k, std::string_view word) {
  if (word == "fin") {
    add(k, keyCode(KEY_ESCAPE));
    return;
  }
  if (!commandWord(word)) return;
  for (char c : word) {
    switch (c | 0x20) {
      case 'a':
        add(k, extendedKey(SCAN_UP));
        break;
      case 'b':
        add(k, extendedKey(SCAN_DOWN));
        break;
      case 'i':
        add(k, extendedKey(SCAN_LEFT));
        break;
      case 'd':
        add(k, extendedKey(SCAN_RIGHT));
        break;
      case 'x':
        add(k, keyCode(KEY_ENTER));
        break;
      case 'm':
        add(k, keyCode(KEY_SPACE));
        break;
      case 't':
        add(k, keyCode(CLOCK_KEY));
        break;
      default:
        break;
    }
  }
}

void boardCommands(PlainKeys& k, std::string_view line, const ScreenWords& w, int columns, int rows) {
  ScreenWords at = w;  // where the arrow stands as the commands go
  int pendingRow = -1;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t,", pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t,", start);
    const std::string_view word = line.substr(start, end == std::string_view::npos ? end : end - start);
    pos = start + word.size();
    if (isDigits(word)) {
      const int n = std::atoi(std::string(word).c_str());
      if (pendingRow < 0) {
        pendingRow = n;
        continue;
      }
      moveTo(k, at, pendingRow, n, columns, rows);
      at.pointerRow = clamp(pendingRow - 1, 0, rows - 1);
      at.pointerColumn = clamp(n - 1, 0, columns - 1);
      pendingRow = -1;
      continue;
    }
    const int before = k.count;
    boardWord(k, word);
    for (int i = before; i < k.count; ++i) {
      if (k.keys[i].action != KeyPress::EXTENDED) continue;
      const std::uint8_t s = k.keys[i].code;
      at.pointerRow = clamp(at.pointerRow + (s == SCAN_DOWN) - (s == SCAN_UP), 0, rows - 1);
      at.pointerColumn = clamp(at.pointerColumn + (s == SCAN_RIGHT) - (s == SCAN_LEFT), 0, columns - 1);
    }
  }
}

}  // namespace

PlainKeys plainKeys(std::string_view line, const ScreenWords& words) {
  PlainKeys k;
  if (words.awaited == AwaitedText::NONE && line == "?") {
    k.review = true;
  } else if (words.board) {
    boardCommands(k, line, words, words.gridColumns, words.gridRows);
  } else if (words.awaited != AwaitedText::NONE) {
    typeText(k, line);
    add(k, keyCode(KEY_ENTER));
  } else if (line.empty()) {
    add(k, keyCode(KEY_ENTER));
  } else {
    typeText(k, line);
  }
  return k;
}

}  // namespace minas
