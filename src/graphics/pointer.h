// The arrow pointer over the cell the player is on. It reaches into the
// cells below and below-right, and past the board's right and bottom edges
// from the last column or row; hiding it redraws all it can have covered.
#pragma once

#include <cstdint>

#include "board/minefield.h"

namespace minas {

// The arrow alone, over cell (x, y); the pixels around it are not touched.
void drawArrow(std::uint8_t x, std::uint8_t y);

// Shows the pointer on cell (x, y), or hides it again by redrawing the cell,
// its neighbours right, below and below-right, and the black outside the
// board where those do not exist.
void drawPointer(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y, bool show);

}  // namespace minas
