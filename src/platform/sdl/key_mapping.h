// What a key press in the window means as PC key codes.
#pragma once

#include <SDL.h>

#include "platform/keyboard.h"

namespace minas {

// Keys with a character arrive as text input instead and give NONE here.
KeyPress translateKey(SDL_Keycode sym, Uint16 mod, bool repeat);

}  // namespace minas
