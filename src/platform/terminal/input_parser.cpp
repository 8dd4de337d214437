#include "platform/terminal/input_parser.h"

#include <cstring>

#include "platform/cp437_fold.h"

namespace minas {

namespace {

constexpr char ESC = '\x1b';
// A CSI sequence longer than this is not one the game knows: skipped.
constexpr int CSI_MAX = 64;

// SGR mouse: the low bits name the button, 32 a move, 64 the wheel.
constexpr int MOUSE_BUTTON_BITS = 3;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MOTION = 32;
constexpr int MOUSE_WHEEL = 64;

KeyPress code(std::uint8_t c) { return KeyPress{KeyPress::CODE, c, false}; }
KeyPress extended(std::uint8_t scan) { return KeyPress{KeyPress::EXTENDED, scan, false}; }

TerminalInput keyInput(const KeyPress& press) {
  TerminalInput input;
  input.kind = TerminalInput::KEY;
  input.key = press;
  return input;
}

// The first number of a CSI's parameters ("5;3" gives 5), or `fallback`.
int firstNumber(std::string_view params, int fallback) {
  if (params.empty() || params[0] < '0' || params[0] > '9') return fallback;
  int n = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The three numbers of "b;x;y"; false when they are not there.
bool threeNumbers(std::string_view params, int (&n)[3]) {
  int index = 0;
  n[0] = n[1] = n[2] = 0;
  bool digit = false;
  for (char c : params) {
    if (c == ';') {
      if (!digit || ++index > 2) return false;
      digit = false;
    } else if (c >= '0' && c <= '9') {
      n[index] = n[index] * 10 + (c - '0');
      digit = true;
    } else {
      return false;
    }
  }
  return index == 2 && digit;
}

// A cursor key or its like by the final byte of CSI or SS3; 0 for none.
std::uint8_t letterKeyScan(char final) {
  switch (final) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return SCAN_RIGHT;
    case 'D': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F1 + 1;
    case 'R': return SCAN_F1 + 2;
    case 'S': return SCAN_F1 + 3;
    default: return 0;
  }
}

// The keys of "CSI n ~"; 0 for none.
std::uint8_t tildeKeyScan(int n) {
  switch (n) {
    case 1: case 7: return SCAN_HOME;
    case 4: case 8: return SCAN_END;
    case 2: return SCAN_INSERT;
    case 3: return SCAN_DELETE;
    case 5: return SCAN_PAGE_UP;
    case 6: return SCAN_PAGE_DOWN;
    case 24: return SCAN_F12;
    default: break;
  }
  if (n >= 11 && n <= 15) return static_cast<std::uint8_t>(SCAN_F1 + n - 11);
  if (n >= 17 && n <= 21) return static_cast<std::uint8_t>(SCAN_F1 + 5 + n - 17);
  // F11 is the terminal's own (full screen in many): the game gets nothing.
  return 0;
}

// The application keypad's characters, SS3 j to y.
int keypadCharacter(char final) {
  static constexpr char KEYPAD[] = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return KEYPAD[final - 'j'];
  if (final == 'M') return KEY_ENTER;
  return -1;
}

KeyPress controlKey(unsigned char c) {
  switch (c) {
    case '\r': case '\n': return code(KEY_ENTER);
    case '\b': case 0x7F: return code(KEY_BACKSPACE);
    case '\t': return code(KEY_TAB);
    default: break;
  }
  // Ctrl+letter, as the window gives it.
  if (c >= 1 && c <= 26) return code(c);
  return KeyPress{};
}

// Bytes that a UTF-8 sequence starting with `lead` takes; 1 for a stray byte.
int utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 1;
}

}  // namespace

void TerminalInputParser::feed(std::string_view bytes, std::int64_t now) {
  const int room = CAPACITY - size_;
  const int n = static_cast<int>(bytes.size()) < room ? static_cast<int>(bytes.size()) : room;
  std::memcpy(bytes_ + size_, bytes.data(), static_cast<std::size_t>(n));
  size_ += n;
  lastFeed_ = now;
}

std::int64_t TerminalInputParser::deadline() const { return size_ > 0 ? lastFeed_ + ESCAPE_WAIT_MS : -1; }

bool TerminalInputParser::next(TerminalInput& input, std::int64_t now) {
  while (size_ > 0) {
    input = TerminalInput{};
    int used = decode(input);
    if (used == 0) {
      if (now - lastFeed_ < ESCAPE_WAIT_MS && size_ < CAPACITY) return false;
      // Nothing more came: a lone Escape is the key; a cut character is dropped.
      used = 1;
      if (bytes_[0] == ESC) input = keyInput(code(KEY_ESCAPE));
    }
    std::memmove(bytes_, bytes_ + used, static_cast<std::size_t>(size_ - used));
    size_ -= used;
    if (input.kind != TerminalInput::NONE) return true;
  }
  return false;
}

int TerminalInputParser::decode(TerminalInput& input) {
  const unsigned char lead = static_cast<unsigned char>(bytes_[0]);
  if (lead == ESC) return decodeEscape(input);
  if (lead < 0x20 || lead == 0x7F) {
    const KeyPress press = controlKey(lead);
    if (press.action != KeyPress::NONE) input = keyInput(press);
    return 1;
  }
  return decodeText(input);
}

int TerminalInputParser::decodeText(TerminalInput& input) {
  const int length = utf8Length(static_cast<unsigned char>(bytes_[0]));
  if (length > size_) return 0;
  std::size_t used = 1;
  const int cp437 = typedCharacterToCp437(decodeUtf8(std::string_view(bytes_, static_cast<std::size_t>(size_)), 0, used));
  if (cp437 >= 0x20) input = keyInput(code(static_cast<std::uint8_t>(cp437)));
  return static_cast<int>(used);
}

int TerminalInputParser::decodeEscape(TerminalInput& input) {
  if (size_ < 2) return 0;
  const char second = bytes_[1];
  if (second == '[') return decodeCsi(input);
  if (second == '_' || second == 'P') return decodeString(input);
  if (second == 'O') {
    if (size_ < 3) return 0;
    if (const std::uint8_t scan = letterKeyScan(bytes_[2]); scan != 0) {
      input = keyInput(extended(scan));
    } else if (const int c = keypadCharacter(bytes_[2]); c >= 0) {
      input = keyInput(code(static_cast<std::uint8_t>(c)));
    }
    return 3;
  }
  // Alt+letter, as the terminal sends it: Escape, then the letter.
  const char lower = static_cast<char>(second | 0x20);
  if (lower >= 'a' && lower <= 'z') {
    input = keyInput(extended(letterScan(lower - 'a')));
    return 2;
  }
  input = keyInput(code(KEY_ESCAPE));
  return 1;
}

int TerminalInputParser::decodeCsi(TerminalInput& input) {
  int end = 2;
  // Parameter and intermediate bytes, then one final byte.
  while (end < size_ && end < CSI_MAX && static_cast<unsigned char>(bytes_[end]) >= 0x20 &&
         static_cast<unsigned char>(bytes_[end]) < 0x40) {
    ++end;
  }
  if (end >= CSI_MAX) return end;
  if (end >= size_) return 0;
  const char final = bytes_[end];
  const std::string_view params(bytes_ + 2, static_cast<std::size_t>(end - 2));
  const int used = end + 1;
  if (!params.empty() && params[0] == '<') {
    decodeMouse(params.substr(1), final, input);
    return used;
  }
  const bool reply = (!params.empty() && params[0] == '?') || final == 't';
  if (reply) {
    std::memcpy(reply_, bytes_, static_cast<std::size_t>(used));
    input.kind = TerminalInput::REPLY;
    input.reply = std::string_view(reply_, static_cast<std::size_t>(used));
    return used;
  }
  const std::uint8_t scan = final == '~' ? tildeKeyScan(firstNumber(params, 0)) : letterKeyScan(final);
  // "CSI 1;5R" is Ctrl+F3, but a bare "CSI y;x R" is a cursor report.
  if (scan != 0 && !(final == 'R' && firstNumber(params, 1) != 1)) {
    input = keyInput(extended(scan));
  }
  return used;
}

void TerminalInputParser::decodeMouse(std::string_view params, char final, TerminalInput& input) {
  int n[3];
  if ((final != 'M' && final != 'm') || !threeNumbers(params, n)) return;
  const int buttons = n[0];
  input.x = n[1] > 0 ? n[1] - 1 : 0;
  input.y = n[2] > 0 ? n[2] - 1 : 0;
  input.pixels = pixelMouse_;
  if (buttons & MOUSE_WHEEL) return;
  const int which = buttons & MOUSE_BUTTON_BITS;
  if (buttons & MOUSE_MOTION) {
    input.kind = TerminalInput::MOUSE_MOVE;
    return;
  }
  if (which != 0 && which != MOUSE_RIGHT) return;  // the middle button does nothing
  const MouseButton button = which == 0 ? MouseButton::LEFT : MouseButton::RIGHT;
  bool& down = pressed_[static_cast<int>(button)];
  const bool press = final == 'M';
  // A release whose press never came counts as the click: tmux keeps the
  // right button's press for its own menu.
  const bool click = press || !down;
  down = press;
  if (!click) return;
  input.kind = TerminalInput::MOUSE_PRESS;
  input.button = button;
}

int TerminalInputParser::decodeString(TerminalInput& input) {
  // APC and DCS replies end with ST (ESC \).
  for (int i = 2; i + 1 < size_; ++i) {
    if (bytes_[i] == ESC && bytes_[i + 1] == '\\') {
      const int used = i + 2;
      std::memcpy(reply_, bytes_, static_cast<std::size_t>(used));
      input.kind = TerminalInput::REPLY;
      input.reply = std::string_view(reply_, static_cast<std::size_t>(used));
      return used;
    }
  }
  return 0;
}

}  // namespace minas
