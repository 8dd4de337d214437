// Waiting for a key or a click, for the screens where a click counts as a
// key, and the text cell a click was made on.
#pragma once

#include <cstdint>

#include "platform/console/screen_calls.h"
#include "platform/input/mouse.h"
#include "platform/input/pad_button.h"

namespace minas {

// The text cell (1-based column and row) under a press on the text screen;
// false for one made on the surface.
bool textCellAt(const MouseEvent& event, int& column, int& row);

struct KeyOrClick {
  bool clicked = false;       // else a key
  std::uint8_t code = 0;      // the key's code (one code of an extended key)
  std::uint8_t rowDigit = 0;  // the key's number-row digit (KeyPress::rowDigit)
  MouseEvent click;
  PadButton pad = PadButton::NONE;  // the pad's button that gave the key (KeyPress::pad)
};

// Waits for a key or a button press and takes it: keys first, and moves
// are passed over. For waits where a click counts as a key. A close request
// ends the program, as in readKey().
KeyOrClick readKeyOrClick();
// Waits for a key, a button press or a close request: true when a key or a
// press is waiting, false when a close was requested, which stays for the
// caller to act on.
bool waitForKeyOrClickOrClose();

}  // namespace minas
