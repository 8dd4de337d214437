// Uncovering a cell: it shows, a mine ends the game, and a cell without
// neighbouring mines opens its left, right, upper and lower neighbours in
// turn, depth first. The game is won when only the mines remain covered.
#pragma once

#include <cstdint>

#include "game/minefield.h"
#include "graphics/cell_drawing.h"

namespace minas {

// How an uncovered cell gets onto the screen, the moment it is uncovered.
using ShowUncoveredCell = void (*)(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y);

// Uncovers cell (x, y), which may lie one off the board (then nothing
// happens). Sets `gameOver` on a mine or when `coveredCount` drops to
// `mineCount`; lowers `coveredCount` for every safe cell uncovered. Marks
// are not consulted: a marked cell that the spread reaches is uncovered too.
// `gameWon` is only handed on to `show`.
void uncoverCell(Minefield& field, std::uint16_t mineCount, bool gameWon, std::uint8_t x, std::uint8_t y,
                 bool& gameOver, std::int16_t& coveredCount, ShowUncoveredCell show = drawCellFace);

}  // namespace minas
