// What a key press in the window means as PC key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace minas {

struct KeyPress {
  enum Action { NONE, CODE, EXTENDED, TOGGLE_FULL_SCREEN };
  Action action = NONE;
  std::uint8_t code = 0;  // the character code, or an extended key's scan code
  // The text event the system may send for the same press is not a key of
  // its own (Alt+letter, Ctrl+letter, Alt+Enter).
  bool dropText = false;
};

// Keys with a character arrive as text input instead and give NONE here.
KeyPress translateKey(SDL_Keycode sym, Uint16 mod, bool repeat);

}  // namespace minas
