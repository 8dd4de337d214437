// What a terminal sends, as the game's keys and mouse events: bytes in,
// one decoded input at a time out. Escape sequences may arrive split over
// several reads, so an incomplete one waits for the rest; a lone Escape is
// the Escape key once no byte followed it for ESCAPE_WAIT_MS. Replies to
// the terminal queries (platform/terminal/capabilities.h) come out whole,
// for the caller to read.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace minas {

struct TerminalInput {
  enum Kind : std::uint8_t { NONE, KEY, MOUSE_MOVE, MOUSE_PRESS, REPLY };  // next() never gives NONE
  Kind kind = NONE;
  KeyPress key;                            // of a KEY
  MouseButton button = MouseButton::LEFT;  // of a MOUSE_PRESS
  // The mouse's cell (0-based column and row), or its pixel when `pixels`
  // (the terminal reports pixels, mode 1016).
  int x = 0, y = 0;
  bool pixels = false;
  std::string_view reply;  // a REPLY's whole sequence; valid until the next call
};

class TerminalInputParser {
 public:
  // Short enough that a player does not wait for it, long enough for the
  // rest of a sequence that a network split.
  static constexpr int ESCAPE_WAIT_MS = 50;
  static constexpr int CAPACITY = 1024;

  // Bytes that arrived at `now` (steady milliseconds). What does not fit in
  // CAPACITY is dropped.
  void feed(std::string_view bytes, std::int64_t now);
  // Takes the next whole input; false when none is waiting yet.
  bool next(TerminalInput& input, std::int64_t now);
  // When an incomplete sequence becomes keys if nothing comes; -1 none.
  std::int64_t deadline() const;
  // Mouse coordinates in pixels from now on (the terminal accepted 1016).
  void setPixelMouse(bool on) { pixelMouse_ = on; }

 private:
  // How many bytes the input at the start of the buffer takes: 0 when it
  // is incomplete.
  int decode(TerminalInput& input);
  int decodeEscape(TerminalInput& input);
  int decodeCsi(TerminalInput& input);
  void decodeMouse(std::string_view params, char final, TerminalInput& input);
  int decodeString(TerminalInput& input);
  int decodeText(TerminalInput& input);

  char bytes_[CAPACITY] = {};
  int size_ = 0;
  char reply_[CAPACITY] = {};
  std::int64_t lastFeed_ = 0;
  bool pixelMouse_ = false;
  bool pressed_[2] = {false, false};  // by MouseButton
};

}  // namespace minas
