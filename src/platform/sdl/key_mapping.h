// What a key press in the window means as PC key codes.
#pragma once

#include <SDL.h>

#include "platform/input/input_event.h"

namespace minas {

// A key press, or (Alt+Enter, F11) a request for full screen. Keys with a
// character arrive as text input instead and give a key of NONE here.
InputEvent translateKey(SDL_Keycode sym, Uint16 mod, bool repeat);
// The digit ('0' to '9') marked on a key of the number row, by its place on
// the keyboard whatever the layout types with it; 0 for any other key and
// for the number row with Ctrl, Alt or AltGr. The window gives it to the
// text that the same press types (KeyPress::rowDigit).
std::uint8_t numberRowDigit(SDL_Scancode scancode, Uint16 mod);

}  // namespace minas
