// The game on the board: one game played from the covered board to its
// outcome, by keys and by the mouse.
#pragma once

#include <cstdint>

#include "board/minefield.h"
#include "game/elapsed_time.h"
#include "game/uncover.h"

namespace minas {

// Plays one game with `mineCount` mines on `field`. `gameWon` holds the
// outcome of the previous game on entry (the drawing of mines uses it) and
// this game's on return; the graphics surface is left open. More mines
// than cells make no game: it returns at once, not won, with no time.
void playGame(Minefield& field, std::uint16_t mineCount, ElapsedTime& gameTime, bool& gameWon);

// The game from the covered board on, on a minefield already built and a
// surface already open: what playGame does once it has set those up. Lets a
// board with mines at chosen cells be played.
void playBuiltMinefield(Minefield& field, std::uint16_t mineCount, ElapsedTime& gameTime, bool& gameWon);

// How the game shows a cell it uncovers: its face, a mine as a mark while
// `gameWon` (the outcome of the last game that ended) holds.
ShowUncoveredCell cellFaceShown(const bool& gameWon);

}  // namespace minas
