// What a terminal sends, as the game's keys and mouse events: bytes in,
// one decoded input at a time out. The bytes go through a state machine of
// the DEC/ANSI kind (ground, escape, CSI entry, parameters and
// intermediates, an ignore state for sequences too long to hold, and the
// OSC, DCS, APC, PM and SOS strings ended by ST or BEL), so a sequence is
// never read as text, however long it is or however the reads cut it: a
// sequence cut by a read waits for its rest. A lone Escape is the Escape
// key once no byte followed it for ESCAPE_WAIT_MS (longer while the
// terminal's replies are awaited); a sequence left unfinished for
// SEQUENCE_WAIT_MS is dropped. An Escape before the letter that opens a
// string (P, X, ], ^, _) is Alt with that key unless a reply is awaited
// or the string ends in the same read, and a string that never ends gives
// back what it held as typed. Replies to the terminal queries
// (platform/terminal/capabilities.h) come out whole, for the caller to
// read. Keys may come in kitty's keyboard protocol
// (platform/terminal/kitty_keys.h) as well as in the legacy forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"

namespace minas {

struct TerminalInput {
  enum Kind : std::uint8_t { NONE, KEY, MOUSE_MOVE, MOUSE_PRESS, REPLY, SIGNAL };  // next() never gives NONE
  Kind kind = NONE;
  KeyPress key;                            // of a KEY
  MouseButton button = MouseButton::LEFT;  // of a MOUSE_PRESS
  // The mouse's cell (0-based column and row), or its pixel when `pixels`
  // (the terminal reports pixels, mode 1016).
  int x = 0, y = 0;
  bool pixels = false;
  std::string_view reply;  // a REPLY's whole sequence; valid until the next call
  // A SIGNAL's number: Ctrl+C, Ctrl+Z or Ctrl+\ sent as a key code, for the
  // caller to raise as the tty would have for their bytes.
  int signal = 0;
};

// Where the keys and mouse events go that come while something else is
// read (the replies to the terminal's queries).
class TerminalInputSink {
 public:
  virtual ~TerminalInputSink() = default;
  virtual void take(const TerminalInput& input) = 0;
};

// The largest number a parameter holds: the last Unicode code point, above
// any key, text, place or size the game reads. Larger ones stay at it.
inline constexpr int CSI_NUMBER_MAX = 0x10FFFF;

// `value` with the decimal `digit` appended, held at CSI_NUMBER_MAX.
constexpr int appendDigit(int value, char digit) {
  const int d = digit - '0';
  return value > (CSI_NUMBER_MAX - d) / 10 ? CSI_NUMBER_MAX : value * 10 + d;
}

class TerminalInputParser {
 public:
  // Short enough that a player does not wait for it, long enough for the
  // rest of a sequence that a network split.
  static constexpr int ESCAPE_WAIT_MS = 50;
  // While the terminal's replies are awaited: a reply split after its
  // Escape over a slow line is no Escape key.
  static constexpr int REPLY_ESCAPE_WAIT_MS = 500;
  // Past its Escape a sequence is no key the player typed: its rest is
  // waited for longer, then it is dropped.
  static constexpr int SEQUENCE_WAIT_MS = 1000;
  // The longest sequence held; a longer one is skipped to its end.
  static constexpr int SEQUENCE_CAPACITY = 512;

  // Bytes that arrived at `now` (steady milliseconds), all of them.
  void feed(std::string_view bytes, std::int64_t now);
  // Takes the next whole input; false when none is waiting yet.
  bool next(TerminalInput& input, std::int64_t now);
  // When an unfinished sequence is given up on if nothing comes; -1 none.
  std::int64_t deadline() const;
  // Mouse coordinates in pixels from now on (the terminal accepted 1016).
  void setPixelMouse(bool on) { pixelMouse_ = on; }
  // While the terminal's replies to the queries are awaited.
  void awaitReplies(bool on) { awaitingReplies_ = on; }

 private:
  enum class State : std::uint8_t {
    GROUND,
    UTF8,  // inside a character of several bytes
    ESCAPE,
    SS3,
    CSI_ENTRY,
    CSI_PARAM,
    CSI_INTERMEDIATE,
    CSI_IGNORE,
    STRING,  // OSC, DCS, APC, PM or SOS
    STRING_ESCAPE,
    STRING_IGNORE,
    STRING_IGNORE_ESCAPE,
  };

  // Takes one byte; true when it completed an input.
  bool step(unsigned char c, TerminalInput& input);
  bool ground(unsigned char c, TerminalInput& input);
  bool utf8(unsigned char c, TerminalInput& input);
  bool escape(unsigned char c, TerminalInput& input);
  bool ss3(unsigned char c, TerminalInput& input);
  bool csi(unsigned char c, TerminalInput& input);
  bool string(unsigned char c, TerminalInput& input);
  // A byte that breaks off the sequence under way, as the state machine has
  // it from any state: true when it gave an input.
  bool interrupts(unsigned char c, TerminalInput& input);
  void begin(State state, unsigned char c);
  bool hold(unsigned char c);
  bool dispatchCsi(TerminalInput& input);
  void decodeMouse(std::string_view params, char final, TerminalInput& input);
  bool giveReply(TerminalInput& input);
  bool altKey(unsigned char c, TerminalInput& input);
  bool stringEndsInBuffer() const;
  int waitMs() const;

  std::string bytes_;      // fed and not yet taken
  std::size_t taken_ = 0;  // of bytes_
  State state_ = State::GROUND;
  char sequence_[SEQUENCE_CAPACITY] = {};  // the sequence under way, from its Escape
  int length_ = 0;
  int utf8Left_ = 0;  // continuation bytes the character still needs
  std::int64_t lastFeed_ = 0;
  bool pixelMouse_ = false;
  bool awaitingReplies_ = false;
  bool pressed_[2] = {false, false};  // by MouseButton
};

}  // namespace minas
