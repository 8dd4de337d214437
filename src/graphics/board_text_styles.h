// How the board's cells look where the surface is shown as text (a
// terminal without graphics): each tile a tag of the surface's grid
// (platform/screen/surface_grid.h) with two characters and colours close to the
// tile's, so every state of a cell reads at a glance.
#pragma once

namespace minas {

// The tag of tile `tileIndex`; 0 is a cell on which nothing was drawn.
constexpr int boardCellTag(int tileIndex) { return tileIndex + 1; }

// Tells the surface where the board's cells lie and how each tile looks as
// text.
void defineBoardGrid();

}  // namespace minas
