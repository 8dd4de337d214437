// How the board's cells read in words, for a player who hears or reads the
// screen: each tile's tag of the surface's grid (platform/screen/surface_grid.h)
// with what it is ("cubierta", "3 minas alrededor") and one character for
// a row of cells.
#pragma once

#include <string_view>

#include "platform/screen/surface_grid.h"

namespace minas {

void describeBoardCellWords();

// What tile `tile` shows, in words: "cubierta", "3 minas alrededor"; ""
// for no tile.
std::string_view tileWords(int tile);

// All that tile `tile` shows as, in the grid's terms; no words for no tile.
GridWords tileGridWords(int tile);

// The tile cell (x, y) of the board shows, as its drawing last told the
// surface's grid; -1 where nothing was drawn.
int shownTile(int x, int y);

}  // namespace minas
