// The opening of the graphics surface for a game.
#pragma once

#include <cstdint>

namespace minas {

// The mode the game asks the surface for: 640 x 480 in 256 colours.
std::int16_t detectGraphicsMode();

// Leaves the text console for the graphics surface with the board palette.
void startGraphics();

}  // namespace minas
