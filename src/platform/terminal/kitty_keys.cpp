#include "platform/terminal/kitty_keys.h"

#include <csignal>

#include "platform/text/cp437_fold.h"

namespace minas {

namespace {

// The protocol's own numbers for keys without a character, in Unicode's
// private use area.
constexpr int FIRST_PRIVATE_KEY = 57344;
constexpr int KEYPAD_ENTER = 57414;
constexpr int KEYPAD_LEFT = 57417;  // then right, up, down, page up, page down, home, end, insert, delete
constexpr int KEYPAD_DELETE = 57426;

constexpr std::uint8_t KEYPAD_SCANS[] = {SCAN_LEFT,      SCAN_RIGHT, SCAN_UP,  SCAN_DOWN,   SCAN_PAGE_UP,
                                         SCAN_PAGE_DOWN, SCAN_HOME,  SCAN_END, SCAN_INSERT, SCAN_DELETE};

void key(TerminalInput& input, KeyPress press) {
  input.kind = TerminalInput::KEY;
  input.key = press;
}

// The keys that type no text, as the legacy bytes gave them; false for
// another key.
bool controlKey(int code, TerminalInput& input) {
  switch (code) {
    case 13:
    case KEYPAD_ENTER:
      key(input, keyCode(KEY_ENTER));
      return true;
    case 9:
      key(input, keyCode(KEY_TAB));
      return true;
    case 8:
    case 127:
      key(input, keyCode(KEY_BACKSPACE));
      return true;
    case 27:
      key(input, keyCode(KEY_ESCAPE));
      return true;
    default:
      break;
  }
  if (code >= KEYPAD_LEFT && code <= KEYPAD_DELETE) {
    key(input, extendedKey(KEYPAD_SCANS[code - KEYPAD_LEFT]));
    return true;
  }
  return false;
}

// Ctrl and Alt with a letter (the key as the layout has it, as the tty
// knows it): the signal keys, Ctrl+letter's code, Alt+letter's scan code.
void modifiedKey(int code, int modifiers, TerminalInput& input) {
  const bool alt = (modifiers & MODIFIER_ALT) != 0;
  if (!alt && code == '\\') {
    input.kind = TerminalInput::SIGNAL;
    input.signal = SIGQUIT;
    return;
  }
  if (code < 'a' || code > 'z') return;
  if (alt) {
    key(input, extendedKey(letterScan(code - 'a')));
  } else if (code == 'c' || code == 'z') {
    input.kind = TerminalInput::SIGNAL;
    input.signal = code == 'c' ? SIGINT : SIGTSTP;
  } else {
    key(input, keyCode(static_cast<std::uint8_t>(code - 'a' + 1)));
  }
}

// What the key typed: the text the terminal reports, else the key itself
// (shifted with Shift) when it is a character.
char32_t typedCharacter(const CsiFields& f, int modifiers) {
  if (f.n[2][0] > 0) return static_cast<char32_t>(f.n[2][0]);
  const int code = f.n[0][0];
  if (code < 0x20 || code >= FIRST_PRIVATE_KEY) return 0;
  if ((modifiers & MODIFIER_SHIFT) != 0 && f.n[0][1] > 0) return static_cast<char32_t>(f.n[0][1]);
  return static_cast<char32_t>(code);
}

// The digit marked on a number-row key: its key on a US layout, which the
// terminal names only when the layout's differs.
std::uint8_t rowDigit(const CsiFields& f) {
  const int base = f.n[0][2] > 0 ? f.n[0][2] : f.n[0][0];
  return base >= '0' && base <= '9' ? static_cast<std::uint8_t>(base) : 0;
}

}  // namespace

bool CsiFields::read(std::string_view params) {
  for (auto& field : n) {
    for (int& part : field) part = -1;
  }
  int field = 0, part = 0;
  for (char c : params) {
    if (c == ';') {
      if (++field >= FIELDS) return true;  // further fields: none the game reads
      part = 0;
    } else if (c == ':') {
      ++part;
    } else if (c >= '0' && c <= '9') {
      if (part >= PARTS) continue;
      int& value = n[field][part];
      value = appendDigit(value < 0 ? 0 : value, c);
    } else {
      return false;
    }
  }
  return true;
}

void decodeKittyKey(const CsiFields& f, TerminalInput& input) {
  if (f.release() || f.n[0][0] < 0) return;
  const int code = f.n[0][0];
  const int modifiers = f.modifiers();
  if (controlKey(code, input)) return;
  if ((modifiers & (MODIFIER_ALT | MODIFIER_CTRL)) != 0) {
    modifiedKey(code, modifiers, input);
    return;
  }
  const char32_t typed = typedCharacter(f, modifiers);
  if (typed == 0) return;
  const int cp437 = typedCharacterToCp437(typed);
  if (cp437 < 0x20) return;
  KeyPress press = keyCode(static_cast<std::uint8_t>(cp437));
  press.rowDigit = rowDigit(f);
  key(input, press);
}

}  // namespace minas
