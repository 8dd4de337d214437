// How the board's cells read in words, for a player who hears or reads the
// screen: each tile's tag of the surface's grid (platform/screen/surface_grid.h)
// with what it is ("cubierta", "3 minas alrededor") and one character for
// a row of cells.
#pragma once

namespace minas {

void describeBoardCellWords();

}  // namespace minas
