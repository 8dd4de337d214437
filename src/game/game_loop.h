#pragma once

#include <cstdint>

#include "game/elapsed_time.h"
#include "game/minefield.h"

namespace minas {

// Plays one game with `mineCount` mines on `field`. `gameWon` holds the
// outcome of the previous game on entry (the drawing of mines uses it) and
// this game's on return; the graphics surface is left open.
void playGame(Minefield& field, std::uint16_t mineCount, ElapsedTime& gameTime, bool& gameWon);

}  // namespace minas
