#include "platform/terminal/input_parser.h"

#include "platform/terminal/kitty_keys.h"
#include "platform/text/cp437_fold.h"

namespace minas {

namespace {

constexpr char ESC = '\x1b';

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
    n = appendDigit(n, c);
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
      n[index] = appendDigit(n[index], c);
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
    case 'A':
      return SCAN_UP;
    case 'B':
      return SCAN_DOWN;
    case 'C':
      return SCAN_RIGHT;
    case 'D':
      return SCAN_LEFT;
    case 'H':
      return SCAN_HOME;
    case 'F':
      return SCAN_END;
    case 'P':
      return SCAN_F1;
    case 'Q':
      return SCAN_F1 + 1;
    case 'R':
      return SCAN_F1 + 2;
    case 'S':
      return SCAN_F1 + 3;
    default:
      return 0;
  }
}

// The keys of "CSI n ~"; 0 for none.
std::uint8_t tildeKeyScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return SCAN_HOME;
    case 4:
    case 8:
      return SCAN_END;
    case 2:
      return SCAN_INSERT;
    case 3:
      return SCAN_DELETE;
    case 5:
      return SCAN_PAGE_UP;
    case 6:
      return SCAN_PAGE_DOWN;
    case 24:
      return SCAN_F12;
    default:
      break;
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
    case '\r':
    case '\n':
      return code(KEY_ENTER);
    case '\b':
    case 0x7F:
      return code(KEY_BACKSPACE);
    case '\t':
      return code(KEY_TAB);
    default:
      break;
  }
  // Ctrl+letter, as the window gives it.
  if (c >= 1 && c <= 26) return code(c);
  return KeyPress{};
}

// Continuation bytes after a UTF-8 lead byte; -1 for a byte that leads
// nothing.
int utf8Continuations(unsigned char lead) {
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  return -1;
}

constexpr unsigned char CAN = 0x18, SUB = 0x1A, BEL = 0x07, DEL = 0x7F;

bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isPrivateMarker(unsigned char c) { return c >= 0x3C && c <= 0x3F; }
bool cancels(unsigned char c) { return c == CAN || c == SUB; }

}  // namespace

void TerminalInputParser::feed(std::string_view bytes, std::int64_t now) {
  if (taken_ == bytes_.size()) {
    bytes_.clear();
    taken_ = 0;
  }
  bytes_.append(bytes);
  lastFeed_ = now;
}

int TerminalInputParser::waitMs() const {
  if (state_ != State::ESCAPE) return SEQUENCE_WAIT_MS;
  return awaitingReplies_ ? REPLY_ESCAPE_WAIT_MS : ESCAPE_WAIT_MS;
}

std::int64_t TerminalInputParser::deadline() const { return state_ == State::GROUND ? -1 : lastFeed_ + waitMs(); }

bool TerminalInputParser::next(TerminalInput& input, std::int64_t now) {
  while (taken_ < bytes_.size()) {
    input = TerminalInput{};
    if (step(static_cast<unsigned char>(bytes_[taken_++]), input)) return true;
  }
  if (state_ == State::GROUND || now - lastFeed_ < waitMs()) return false;
  // Nothing more came: a lone Escape is the key; anything else unfinished
  // is no key the player typed, but a string whose end never came was
  // opened by a key (Alt with it), and what it held was typed.
  const State was = state_;
  state_ = State::GROUND;
  if (was == State::STRING || was == State::STRING_ESCAPE) {
    std::string typed(sequence_ + 2, static_cast<std::size_t>(length_ - 2));
    if (was == State::STRING_ESCAPE) typed += ESC;
    bytes_.insert(taken_, typed);
    if (altKey(static_cast<unsigned char>(sequence_[1]), input)) return true;
    return next(input, now);
  }
  if (was != State::ESCAPE) return false;
  input = keyInput(code(KEY_ESCAPE));
  return true;
}

void TerminalInputParser::begin(State state, unsigned char c) {
  state_ = state;
  length_ = 0;
  hold(c);
}

bool TerminalInputParser::hold(unsigned char c) {
  if (length_ == SEQUENCE_CAPACITY) return false;
  sequence_[length_++] = static_cast<char>(c);
  return true;
}

bool TerminalInputParser::step(unsigned char c, TerminalInput& input) {
  switch (state_) {
    case State::GROUND:
      return ground(c, input);
    case State::UTF8:
      return utf8(c, input);
    case State::ESCAPE:
      return escape(c, input);
    case State::SS3:
      return ss3(c, input);
    case State::CSI_ENTRY:
    case State::CSI_PARAM:
    case State::CSI_INTERMEDIATE:
    case State::CSI_IGNORE:
      return csi(c, input);
    default:
      return string(c, input);
  }
}

bool TerminalInputParser::ground(unsigned char c, TerminalInput& input) {
  if (c == ESC) {
    begin(State::ESCAPE, c);
    return false;
  }
  if (c < 0x20 || c == DEL) {
    const KeyPress press = controlKey(c);
    if (press.action == KeyPress::NONE) return false;
    input = keyInput(press);
    return true;
  }
  if (c < 0x80) {
    input = keyInput(code(c));
    return true;
  }
  utf8Left_ = utf8Continuations(c);
  if (utf8Left_ > 0) begin(State::UTF8, c);  // a stray byte is dropped
  return false;
}

bool TerminalInputParser::utf8(unsigned char c, TerminalInput& input) {
  if (c < 0x80 || c >= 0xC0) {
    // A character cut short is dropped; the byte is read anew.
    state_ = State::GROUND;
    return ground(c, input);
  }
  hold(c);
  if (--utf8Left_ > 0) return false;
  state_ = State::GROUND;
  std::size_t used = 1;
  const int cp437 =
      typedCharacterToCp437(decodeUtf8(std::string_view(sequence_, static_cast<std::size_t>(length_)), 0, used));
  if (cp437 < 0x20) return false;
  input = keyInput(code(static_cast<std::uint8_t>(cp437)));
  return true;
}

bool TerminalInputParser::interrupts(unsigned char c, TerminalInput& input) {
  if (c == ESC) {
    begin(State::ESCAPE, c);
  } else if (cancels(c)) {
    state_ = State::GROUND;
  } else {
    // A control key that came inside a sequence is a key all the same.
    const KeyPress press = controlKey(c);
    if (press.action == KeyPress::NONE) return false;
    input = keyInput(press);
    return true;
  }
  return false;
}

bool TerminalInputParser::escape(unsigned char c, TerminalInput& input) {
  switch (c) {
    case '[':
      state_ = State::CSI_ENTRY;
      hold(c);
      return false;
    case 'O':
      state_ = State::SS3;
      hold(c);
      return false;
    case 'P':
    case ']':
    case '_':
    case '^':
    case 'X':
      // A string only where one is awaited or ends here: otherwise it is
      // Alt with that key, and what follows is typed.
      if (!awaitingReplies_ && !stringEndsInBuffer()) {
        state_ = State::GROUND;
        return altKey(c, input);
      }
      state_ = State::STRING;
      hold(c);
      return false;
    default:
      break;
  }
  if (cancels(c)) {
    state_ = State::GROUND;
    return false;
  }
  const char lower = static_cast<char>(c | 0x20);
  if (lower >= 'a' && lower <= 'z') {
    state_ = State::GROUND;
    return altKey(c, input);
  }
  // The Escape key, then whatever followed it read anew (another Escape
  // starts again here).
  state_ = State::GROUND;
  --taken_;
  input = keyInput(code(KEY_ESCAPE));
  return true;
}

// Alt+letter, as the terminal sends it: Escape, then the letter. Alt with
// any other key gives nothing, as in the window.
bool TerminalInputParser::altKey(unsigned char c, TerminalInput& input) {
  const char lower = static_cast<char>(c | 0x20);
  if (lower < 'a' || lower > 'z') return false;
  input = keyInput(extended(letterScan(lower - 'a')));
  return true;
}

// BEL or ST among the bytes not yet read: the string came whole in this read.
bool TerminalInputParser::stringEndsInBuffer() const {
  const std::string_view rest = std::string_view(bytes_).substr(taken_);
  return rest.find(static_cast<char>(BEL)) != std::string_view::npos || rest.find("\x1b\\") != std::string_view::npos;
}

bool TerminalInputParser::ss3(unsigned char c, TerminalInput& input) {
  if (c < 0x20) return interrupts(c, input);
  if (isParameter(c)) {
    if (!hold(c)) state_ = State::GROUND;
    return false;
  }
  state_ = State::GROUND;
  if (!isFinal(c)) return false;
  if (const std::uint8_t scan = letterKeyScan(static_cast<char>(c)); scan != 0) {
    input = keyInput(extended(scan));
    return true;
  }
  if (const int k = keypadCharacter(static_cast<char>(c)); k >= 0) {
    input = keyInput(code(static_cast<std::uint8_t>(k)));
    return true;
  }
  return false;
}

bool TerminalInputParser::csi(unsigned char c, TerminalInput& input) {
  if (c < 0x20) return interrupts(c, input);
  if (c == DEL) return false;
  if (state_ == State::CSI_IGNORE) {
    if (isFinal(c)) state_ = State::GROUND;
    return false;
  }
  State next = state_;
  if (isParameter(c)) {
    // A private marker only leads; nothing follows an intermediate but
    // more of them and the final byte.
    const bool misplaced = state_ == State::CSI_INTERMEDIATE || (state_ == State::CSI_PARAM && isPrivateMarker(c));
    next = misplaced ? State::CSI_IGNORE : State::CSI_PARAM;
  } else if (isIntermediate(c)) {
    next = State::CSI_INTERMEDIATE;
  } else if (isFinal(c)) {
    state_ = State::GROUND;
    return hold(c) && dispatchCsi(input);
  } else {
    next = State::CSI_IGNORE;
  }
  state_ = next != State::CSI_IGNORE && hold(c) ? next : State::CSI_IGNORE;
  return false;
}

bool TerminalInputParser::string(unsigned char c, TerminalInput& input) {
  const bool ignoring = state_ == State::STRING_IGNORE || state_ == State::STRING_IGNORE_ESCAPE;
  if (state_ == State::STRING_ESCAPE || state_ == State::STRING_IGNORE_ESCAPE) {
    if (c == '\\') {
      state_ = State::GROUND;
      return !ignoring && hold(ESC) && hold(c) && giveReply(input);
    }
    // An Escape that was no ST breaks the string off and starts anew.
    begin(State::ESCAPE, ESC);
    return escape(c, input);
  }
  if (c == ESC) {
    state_ = ignoring ? State::STRING_IGNORE_ESCAPE : State::STRING_ESCAPE;
  } else if (c == BEL) {
    state_ = State::GROUND;
    return !ignoring && hold(c) && giveReply(input);
  } else if (cancels(c)) {
    state_ = State::GROUND;
  } else if (!ignoring && !hold(c)) {
    state_ = State::STRING_IGNORE;
  }
  return false;
}

// The reply is read where it was held: nothing is held anew before the
// next call.
bool TerminalInputParser::giveReply(TerminalInput& input) {
  input.kind = TerminalInput::REPLY;
  input.reply = std::string_view(sequence_, static_cast<std::size_t>(length_));
  return true;
}

// `sequence_` holds ESC [, the parameters and intermediates, and the final
// byte.
bool TerminalInputParser::dispatchCsi(TerminalInput& input) {
  const char final = sequence_[length_ - 1];
  const std::string_view params(sequence_ + 2, static_cast<std::size_t>(length_ - 3));
  if (!params.empty() && params[0] == '<') {
    decodeMouse(params.substr(1), final, input);
    return input.kind != TerminalInput::NONE;
  }
  if ((!params.empty() && params[0] == '?') || final == 't') return giveReply(input);
  CsiFields fields;
  if (!fields.read(params) || fields.release()) return false;
  if (final == 'u') {
    decodeKittyKey(fields, input);
    return input.kind != TerminalInput::NONE;
  }
  const std::uint8_t scan = final == '~' ? tildeKeyScan(firstNumber(params, 0)) : letterKeyScan(final);
  // "CSI 1;5R" is Ctrl+F3, but a bare "CSI y;x R" is a cursor report.
  if (scan == 0 || (final == 'R' && firstNumber(params, 1) != 1)) return false;
  input = keyInput(extended(scan));
  return true;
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

}  // namespace minas
