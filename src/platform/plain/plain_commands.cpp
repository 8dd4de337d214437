#include "platform/plain/plain_commands.h"

#include <algorithm>
#include <cstdlib>

#include "platform/screen/awaited_text.h"
#include "platform/text/cp437.h"
#include "platform/text/cp437_fold.h"

namespace minas {

namespace {

bool add(PlainKeys& k, const KeyPress& press) {
  if (k.count >= PLAIN_KEYS_MAX) return false;
  k.keys[k.count++] = press;
  return true;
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
    pos += length;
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

// A board command's letter, its key and how it moves the arrow.
struct BoardLetter {
  char letter;
  KeyPress key;
  int down, right;
};

constexpr BoardLetter BOARD_LETTERS[] = {
    {'a', extendedKey(SCAN_UP), -1, 0},
    {'b', extendedKey(SCAN_DOWN), 1, 0},
    {'i', extendedKey(SCAN_LEFT), 0, -1},
    {'d', extendedKey(SCAN_RIGHT), 0, 1},
    {'x', keyCode(KEY_ENTER), 0, 0},
    {'m', keyCode(KEY_SPACE), 0, 0},
    {'f', keyCode('f'), 0, 0},
    {'c', keyCode('c'), 0, 0},
    {'v', keyCode('v'), 0, 0},
    {'t', keyCode('t'), 0, 0},
};

const BoardLetter* boardLetter(char c) {
  for (const BoardLetter& l : BOARD_LETTERS) {
    // Setting bit 0x20 makes an ASCII capital small, so "D" works as "d".
    if (l.letter == static_cast<char>(c | 0x20)) return &l;
  }
  return nullptr;
}

// Where the arrow stands as the commands go, 0-based.
struct Arrow {
  int row, column;
};

// From the arrow to the 1-based `row` and `column` typed; false, with the
// answer, for a cell off the board.
bool moveTo(PlainKeys& k, Arrow& at, int row, int column, const ScreenWords& w) {
  if (row < 1 || row > w.gridRows || column < 1 || column > w.gridColumns) {
    k.answer = "no hay casilla " + std::to_string(row) + ", " + std::to_string(column) + ": las filas van de 1 a " +
               std::to_string(w.gridRows) + " y las columnas de 1 a " + std::to_string(w.gridColumns);
    return false;
  }
  const int toRow = row - 1, toColumn = column - 1;
  const int fromRow = std::max(at.row, 0), fromColumn = std::max(at.column, 0);
  addRepeated(k, toRow > fromRow ? SCAN_DOWN : SCAN_UP, std::abs(toRow - fromRow));
  addRepeated(k, toColumn > fromColumn ? SCAN_RIGHT : SCAN_LEFT, std::abs(toColumn - fromColumn));
  at = Arrow{toRow, toColumn};
  return true;
}

// A word of other letters is a slip, not commands: false, with the answer.
bool boardWord(PlainKeys& k, Arrow& at, std::string_view word, const ScreenWords& w) {
  if (word == "fin") return add(k, keyCode(KEY_ESCAPE));
  for (char c : word) {
    if (boardLetter(c)) continue;
    k.answer = "no entiendo \"" + std::string(word) + "\". " + std::string(PLAIN_BOARD_HELP);
    return false;
  }
  for (char c : word) {
    const BoardLetter& l = *boardLetter(c);
    if (!add(k, l.key) || (l.down == 0 && l.right == 0)) continue;
    // The game says "borde" where the arrow cannot go on.
    at.row = std::clamp(at.row + l.down, 0, w.gridRows - 1);
    at.column = std::clamp(at.column + l.right, 0, w.gridColumns - 1);
  }
  return true;
}

// The line's commands, or none and the answer when any of them is wrong:
// half a line done would leave the player unsure where the arrow is.
bool boardCommands(PlainKeys& k, std::string_view line, const ScreenWords& w) {
  Arrow at{w.pointerRow, w.pointerColumn};
  int pendingRow = -1;
  bool movedTo = false;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t,", pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t,", start);
    const std::string_view word = line.substr(start, end == std::string_view::npos ? end : end - start);
    pos = start + word.size();
    if (!isDigits(word)) {
      if (pendingRow >= 0) break;
      if (!boardWord(k, at, word, w)) return false;
      continue;
    }
    // More digits than any board has are as far off it as 99.
    const int n = word.size() > 3 ? 999 : std::atoi(std::string(word).c_str());
    if (pendingRow < 0) {
      pendingRow = n;
      continue;
    }
    if (!moveTo(k, at, pendingRow, n, w)) return false;
    pendingRow = -1;
    movedTo = true;
  }
  if (pendingRow >= 0) {
    k.answer = "falta la columna: escriba la fila y la columna, como 5 12";
    return false;
  }
  if (k.count == 0 && movedTo) {
    k.answer = "ya está en fila " + std::to_string(at.row + 1) + ", columna " + std::to_string(at.column + 1);
  } else if (k.count == 0) {
    k.answer = std::string(PLAIN_BOARD_HELP);
  }
  return true;
}

}  // namespace

PlainKeys plainKeys(std::string_view line, const ScreenWords& words) {
  PlainKeys k;
  if (words.awaited == AwaitedText::NONE && line == "?") {
    k.review = true;
  } else if (words.board && words.concluded) {
    // The game is over: its words said what the next key does.
    add(k, keyCode(KEY_ENTER));
  } else if (words.board) {
    if (!boardCommands(k, line, words)) k.count = 0;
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
