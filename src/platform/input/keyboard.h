// Keyboard input as the PC gave it: one code per key, and for a key without
// a character (cursor keys, F-keys) a 0 followed by its scan code, queued
// as the back ends feed them. The waits for keys are console/key_reading.h.
#pragma once

#include <cstdint>

#include "platform/input/pad_button.h"
#include "platform/input/ring_buffer.h"

namespace minas {

inline constexpr std::uint8_t KEY_BACKSPACE = 8;
inline constexpr std::uint8_t KEY_TAB = 9;
inline constexpr std::uint8_t KEY_ENTER = 13;
inline constexpr std::uint8_t KEY_ESCAPE = 27;
inline constexpr std::uint8_t KEY_SPACE = 32;
// Second codes of extended keys: the PC's scan codes.
inline constexpr std::uint8_t SCAN_F1 = 59;  // F1 to F10 follow one another
inline constexpr std::uint8_t SCAN_F10 = 68;
inline constexpr std::uint8_t SCAN_HOME = 71;
inline constexpr std::uint8_t SCAN_UP = 72;
inline constexpr std::uint8_t SCAN_PAGE_UP = 73;
inline constexpr std::uint8_t SCAN_LEFT = 75;
inline constexpr std::uint8_t SCAN_RIGHT = 77;
inline constexpr std::uint8_t SCAN_END = 79;
inline constexpr std::uint8_t SCAN_DOWN = 80;
inline constexpr std::uint8_t SCAN_PAGE_DOWN = 81;
inline constexpr std::uint8_t SCAN_INSERT = 82;
inline constexpr std::uint8_t SCAN_DELETE = 83;
inline constexpr std::uint8_t SCAN_F12 = 134;

struct QueuedKey {
  std::uint8_t code = 0;
  // The digit ('0' to '9') marked on the number-row key that typed the
  // code, whatever the layout made it type; 0 for any other key.
  std::uint8_t rowDigit = 0;
  // The pad's button that gave the code (platform/input/pad_keys.h), NONE
  // for a key of the keyboard.
  PadButton pad = PadButton::NONE;
  // When it was queued, on the steady clock (platform/system/clock.h).
  std::int64_t arrival = 0;
};

struct KeyQueue {
  static constexpr int CAPACITY = 256;
  RingBuffer<QueuedKey, CAPACITY> keys;
  std::int64_t lastArrival = 0;         // of the code popped last
  std::uint8_t lastRowDigit = 0;        // of the code popped last
  PadButton lastPad = PadButton::NONE;  // of the code popped last
  // A pad's key has been queued since the program started: the screens
  // then show what a pad needs (the menu's highlight).
  bool padUsed = false;

  bool empty() const { return keys.empty(); }
  int size() const { return keys.size(); }
  // A full queue drops the key, as the PC's keyboard buffer did; an
  // extended key is kept whole or not at all.
  bool push(std::uint8_t code, std::uint8_t rowDigit = 0, PadButton pad = PadButton::NONE);
  bool pushExtended(std::uint8_t scan, PadButton pad = PadButton::NONE);
  std::uint8_t pop();
  void clear() { keys.clear(); }
};

// What one press of a key on the system's keyboard means for the game, as
// every back end's key mapping gives it.
struct KeyPress {
  enum Action { NONE, CODE, EXTENDED };
  Action action = NONE;
  std::uint8_t code = 0;  // the character code, or an extended key's scan code
  // The text event the window's system may send for the same press is not
  // a key of its own (Alt+letter, Ctrl+letter, Alt+Enter).
  bool dropText = false;
  // The digit marked on the key when it is one of the number row's ('0' to
  // '9'), whatever the layout types with it (on a French keyboard, "&" for
  // 1): a menu that waits for a digit takes it. 0 for any other key.
  std::uint8_t rowDigit = 0;
  // The pad's button when the press is a pad's (platform/input/pad_keys.h).
  PadButton pad = PadButton::NONE;
};

// The presses that give a character code, and an extended key's scan code.
constexpr KeyPress keyCode(std::uint8_t c) { return KeyPress{KeyPress::CODE, c, false}; }
constexpr KeyPress extendedKey(std::uint8_t scan) { return KeyPress{KeyPress::EXTENDED, scan, false}; }

// The PC scan code of a letter's key (a to z), which Alt+letter gives.
std::uint8_t letterScan(int letterIndex);
// Queues the codes of `press`.
void queueKeyPress(KeyQueue& keys, const KeyPress& press);

}  // namespace minas
