/*
 * Builds a line from key codes and echoes it, changing the text and the screen together.
 * readLine() takes codes from readKey(), hands pad buttons to typeByPad() and edits with the rest;
 * readInteger() parses the lines it returns. A character still being chosen on the pad is settled
 * before a keyboard key acts.
 */
#include "platform/console/line_editor.h"

#include "platform/console/key_reading.h"
#include "platform/console/pad_typing.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/screen/awaited_text.h"
#include "platform/screen/text_screen.h"

namespace minas {

namespace {

// From column 1 it steps back to the end of the row above, as a typed line can wrap. Writing the
// blank moves the cursor on, so the position is set again afterwards.
void eraseLastCharacter() {
  TextScreen& s = textScreen();
  if (s.cursorColumn > 1) {
    gotoXY(s.cursorColumn - 1, s.cursorRow);
  } else if (s.cursorRow > 1) {
    gotoXY(TEXT_COLUMNS, s.cursorRow - 1);
  }
  const int column = s.cursorColumn;
  const int row = s.cursorRow;
  writeChar(' ');
  gotoXY(column, row);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Says what is awaited for as long as one line is read.
class AwaitingText {
 public:
  explicit AwaitingText(AwaitedText what) : record_(awaitedTextRecord()), outer_(record_.awaited) {
    record_.awaited = what;
    ++record_.lines;
  }
  // Runs on both returns of readLine(), so the earlier value comes back; the count of lines stays
  // raised.
  ~AwaitingText() { record_.awaited = outer_; }
  AwaitingText(const AwaitingText&) = delete;
  AwaitingText& operator=(const AwaitingText&) = delete;

 private:
  AwaitedTextRecord& record_;
  AwaitedText outer_;
};

}  // namespace

LineText readLine(AwaitedText what) {
  const AwaitingText awaiting(what);
  LineText line;
  PadTyping pad{what};
  for (;;) {
    const std::uint8_t code = readKey();
    if (const PadButton button = keyQueue().lastPad; button != PadButton::NONE) {
      // A zero code has a second one behind it, which would be read as a typed key in the next
      // round.
      if (code == 0) readKey();  // the button says it all
      if (typeByPad(pad, line, button)) {
        writeLine();
        return line;
      }
      continue;
    }
    settlePadTyping(pad, line);
    if (code == 0) {
      readKey();  // an extended key edits nothing
    } else if (code == KEY_ENTER) {
      writeLine();
      return line;
    } else if (code == KEY_BACKSPACE) {
      if (line.length > 0) {
        --line.length;
        eraseLastCharacter();
      }
    } else if (code == KEY_ESCAPE) {
      while (line.length > 0) {
        --line.length;
        eraseLastCharacter();
      }
    } else if (code >= 32 && line.length < LINE_CAPACITY) {
      line.append(static_cast<char>(code));
      writeChar(static_cast<char>(code));
    }
  }
}

// Writes value only on success. "-12 x" takes the minus, gathers 12 and stops at the blank, giving
// -12; "12x" and a lone "-" are refused.
bool readInteger(std::int32_t& value) {
  LineText line;
  std::size_t pos = 0;
  for (;;) {
    line = readLine(AwaitedText::NUMBER);
    pos = 0;
    while (pos < line.length && isBlank(line.chars[pos])) ++pos;
    if (pos < line.length) break;  // an empty or blank line: read the next one
  }
  const std::string_view text = line.view();
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  const std::size_t firstDigit = pos;
  std::int64_t magnitude = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    magnitude = magnitude * 10 + (text[pos] - '0');
    // 2147483648 itself may pass, since it is valid after a minus; without one, the INT32_MAX test
    // refuses it. Checking at each digit also keeps a long number from overflowing magnitude.
    if (magnitude > 2147483648LL) return false;
    ++pos;
  }
  if (pos == firstDigit) return false;
  if (pos < text.size() && !isBlank(text[pos])) return false;
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

}  // namespace minas
