// What a game controller's buttons and stick mean for the game, as SDL's
// GameController API names them (by their places on the pad).
#pragma once

#include <SDL.h>

#include "platform/input/pad_button.h"

namespace minas {

// The Guide button (the system's own) gives NONE.
PadButton padButtonOf(SDL_GameControllerButton button);
// The direction of the left stick at (x, y); NONE at rest.
PadButton leftStickDirection(Sint16 x, Sint16 y);

}  // namespace minas
