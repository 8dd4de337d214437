#include "platform/console/pad_typing.h"

#include "platform/console/screen_calls.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"

namespace minas {

namespace {

constexpr std::string_view NUMBER_CHARACTERS = "0123456789";
constexpr std::string_view WORD_CHARACTERS =
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzáéíóúü0123456789 .-_"_cp;

// Shows `c` at the cursor, which stays on it.
void showAtCursor(char c) {
  TextScreen& s = textScreen();
  const int column = s.cursorColumn, row = s.cursorRow;
  writeChar(c);
  gotoXY(column, row);
}

// The cursor one cell back, onto the last character typed.
void cursorBack() {
  const TextScreen& s = textScreen();
  if (s.cursorColumn > 1) {
    gotoXY(s.cursorColumn - 1, s.cursorRow);
  } else if (s.cursorRow > 1) {
    gotoXY(TEXT_COLUMNS, s.cursorRow - 1);
  }
}

// The character `step` places from `c` in the list, round its ends; from
// none, Up starts at the first and Down at the last.
char stepped(std::string_view list, char c, int step) {
  const std::size_t at = c == 0 ? std::string_view::npos : list.find(c);
  if (at == std::string_view::npos) return step > 0 ? list.front() : list.back();
  const int size = static_cast<int>(list.size());
  return list[static_cast<std::size_t>((static_cast<int>(at) + size + step) % size)];
}

}  // namespace

std::string_view padCharacters(AwaitedText awaited) {
  return awaited == AwaitedText::NUMBER ? NUMBER_CHARACTERS : WORD_CHARACTERS;
}

void settlePadTyping(PadTyping& typing, LineText& line) {
  if (typing.chosen == 0) return;
  if (line.length < LINE_CAPACITY) {
    line.append(typing.chosen);
    writeChar(typing.chosen);
  } else {
    showAtCursor(' ');
  }
  typing.chosen = 0;
}

bool typeByPad(PadTyping& typing, LineText& line, PadButton button) {
  switch (button) {
    case PadButton::UP:
    case PadButton::DOWN:
      typing.chosen = stepped(padCharacters(typing.awaited), typing.chosen, button == PadButton::UP ? 1 : -1);
      showAtCursor(typing.chosen);
      return false;
    case PadButton::RIGHT:
    case PadButton::A:
      settlePadTyping(typing, line);
      return false;
    case PadButton::LEFT:
    case PadButton::B:
      if (typing.chosen != 0) showAtCursor(' ');
      typing.chosen = 0;
      if (line.length > 0) {
        typing.chosen = line.chars[--line.length];
        cursorBack();
      }
      return false;
    case PadButton::START:
      settlePadTyping(typing, line);
      return true;
    default:
      return false;
  }
}

}  // namespace minas
