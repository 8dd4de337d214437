#include "graphics/board_text_styles.h"

#include "board/minefield.h"
#include "graphics/cell_drawing.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface_grid.h"
#include "platform/text/cp437.h"

namespace minas {

namespace {

// The board's palette (graphics/board_palette.cpp) on the 8-bit scale.
constexpr std::uint32_t BLACK = 0x000000, LIGHT_GREY = 0xC2C2C2, WHITE = 0xFFFFFF, DARK_RED = 0x7D0000, RED = 0xFF0000,
                        BLUE = 0x0000FF, DARK_GREEN = 0x007D00, DARK_BLUE = 0x00007D, DARK_CYAN = 0x007D7D,
                        DARK_MAGENTA = 0x7D007D;
// Not the board's: a covered cell darker than the palette's grey, so that
// its shade reads as a texture unlike the flat light grey of an uncovered
// cell in 16 colours too, and the arrow in a colour no cell has.
constexpr std::uint32_t DARK_GREY = 0x555555, YELLOW = 0xFFFF55;

struct TileText {
  int tile;
  std::string_view text;  // two CP437 characters
  std::uint32_t foreground, background;
};

// Covered cells are shaded, uncovered ones flat; the numbers in the
// colours their tiles draw them in.
constexpr TileText TILE_TEXTS[] = {
    {TILE_COVERED, "▒▒"_cp, LIGHT_GREY, DARK_GREY},
    {TILE_EMPTY, "  "_cp, BLACK, LIGHT_GREY},
    {TILE_MARK, "►◄"_cp, WHITE, RED},
    {TILE_MINE, "☼☼"_cp, BLACK, RED},
    {TILE_DIGIT_1, "1 "_cp, BLUE, LIGHT_GREY},
    {TILE_DIGIT_1 + 1, "2 "_cp, DARK_GREEN, LIGHT_GREY},
    {TILE_DIGIT_1 + 2, "3 "_cp, RED, LIGHT_GREY},
    {TILE_DIGIT_1 + 3, "4 "_cp, DARK_BLUE, LIGHT_GREY},
    {TILE_DIGIT_1 + 4, "5 "_cp, DARK_RED, LIGHT_GREY},
    {TILE_DIGIT_1 + 5, "6 "_cp, DARK_CYAN, LIGHT_GREY},
    {TILE_DIGIT_1 + 6, "7 "_cp, DARK_MAGENTA, LIGHT_GREY},
    {TILE_DIGIT_1 + 7, "8 "_cp, BLACK, LIGHT_GREY},
    {TILE_WRONG_MARK, "XX"_cp, WHITE, DARK_MAGENTA},
};
static_assert(sizeof TILE_TEXTS / sizeof TILE_TEXTS[0] == TILE_COUNT, "every tile has its text");
// The grid would cut a larger board without a word: a terminal would then
// show fewer cells than the game plays on.
static_assert(BOARD_COLUMNS <= GRID_MAX_COLUMNS && BOARD_ROWS <= GRID_MAX_ROWS, "every cell has its place in the grid");

// The arrow: the cell's characters in black on yellow, which no cell has; a
// covered cell's shade lighter, so that under reverse video (no colours)
// it still differs from the plain shade and from the blank of an empty cell.
constexpr std::string_view POINTED_COVERED = "░░"_cp;

GridLook pointedLook(const TileText& t) {
  const std::string_view text = t.tile == TILE_COVERED ? POINTED_COVERED : t.text;
  return GridLook{{text[0], text[1]}, BLACK, YELLOW};
}

}  // namespace

void defineBoardGrid() {
  defineSurfaceGrid(cellLeft(1), cellTop(1), CELL_SIZE, CELL_SIZE, BOARD_COLUMNS, BOARD_ROWS);
  for (const TileText& t : TILE_TEXTS) {
    defineGridStyle(boardCellTag(t.tile),
                    GridStyle{GridLook{{t.text[0], t.text[1]}, t.foreground, t.background}, pointedLook(t)});
  }
}

}  // namespace minas
