/*
 * Gives each tile a character and Spanish words, hands them to the surface's grid under the tile's
 * tag, and reads back which tile a cell shows. drawCoveredBoard loads the words before it draws
 * the cells; after that each tile drawn sets only its tag, which shownTile turns back into a tile
 * number.
 */
#include "graphics/board_cell_words.h"

#include "graphics/board_text_styles.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface_grid.h"

namespace minas {

namespace {

struct TileWords {
  int tile;
  GridWords words;
};

// The digits stand for themselves; the rest by a character that reads well
// on a braille line.
constexpr TileWords TILE_WORDS[] = {
    {TILE_COVERED, {'#', "cubierta", "cubiertas"}},
    {TILE_EMPTY, {'.', "vacía", ""}},
    {TILE_MARK, {'M', "marcada", ""}},
    {TILE_MINE, {'*', "mina", ""}},
    {TILE_DIGIT_1, {'1', "1 mina alrededor", ""}},
    {TILE_DIGIT_1 + 1, {'2', "2 minas alrededor", ""}},
    {TILE_DIGIT_1 + 2, {'3', "3 minas alrededor", ""}},
    {TILE_DIGIT_1 + 3, {'4', "4 minas alrededor", ""}},
    {TILE_DIGIT_1 + 4, {'5', "5 minas alrededor", ""}},
    {TILE_DIGIT_1 + 5, {'6', "6 minas alrededor", ""}},
    {TILE_DIGIT_1 + 6, {'7', "7 minas alrededor", ""}},
    {TILE_DIGIT_1 + 7, {'8', "8 minas alrededor", ""}},
    {TILE_WRONG_MARK, {'X', "marcada sin mina", ""}},
};
static_assert(sizeof TILE_WORDS / sizeof TILE_WORDS[0] == TILE_COUNT, "every tile has its words");

}  // namespace

void describeBoardCellWords() {
  for (const TileWords& t : TILE_WORDS) defineGridWords(boardCellTag(t.tile), t.words);
}

std::string_view tileWords(int tile) { return tileGridWords(tile).words; }

GridWords tileGridWords(int tile) {
  for (const TileWords& t : TILE_WORDS) {
    if (t.tile == tile) return t.words;
  }
  // No entry matches the -1 that shownTile gives for an undrawn cell, so it ends here.
  return GridWords{};
}

int shownTile(int x, int y) {
  const SurfaceGrid& grid = surfaceGrid();
  // The board counts cells from 1, the grid from 0; the test also guards the indexing below.
  if (!grid.has(x - 1, y - 1)) return -1;
  const int tag = grid.tags[y - 1][x - 1];
  // Undoes boardCellTag: tag 5 gives tile 4.
  return tag == GRID_NOTHING ? -1 : tag - boardCellTag(0);
}

}  // namespace minas
