/*
 * Chooses a tile for a cell from its content, mark and uncovered flag, and copies the tile's
 * pixels to the surface. Board cells go through drawTileAt, which also tags the cell in the
 * surface's grid, so the text and the words follow the picture. drawCoveredBoard comes first in a
 * game, as it defines the grid and its words.
 */
#include "graphics/cell_drawing.h"

#include "graphics/board_cell_words.h"
#include "graphics/board_text_styles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"

namespace minas {

namespace {

void drawTileAt(int tileIndex, int x, int y) {
  drawTile(TILE_SET[tileIndex], cellLeft(x), cellTop(y));
  setGridTag(x - 1, y - 1, boardCellTag(tileIndex));
}

// A count of 3 gives TILE_DIGIT_1 + 2; a count of 0 has no digit and must be handled before.
int digitTile(std::uint8_t count) { return TILE_DIGIT_1 + count - 1; }

}  // namespace

void drawTile(const Tile& tile, int px, int py) {
  for (int r = 0; r < CELL_SIZE; ++r) {
    for (int c = 0; c < CELL_SIZE; ++c) putPixel(px + c, py + r, tile.pixels[r * CELL_SIZE + c]);
  }
}

void drawCoveredBoard() {
  defineBoardGrid();
  describeBoardCellWords();
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) drawTileAt(TILE_COVERED, x, y);
  }
}

void drawCellFace(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y) {
  const std::uint8_t content = cellOf(field.content, x, y);
  // The mark is tested first, so it hides the content, even on a cell the spread has uncovered.
  if (cellOf(field.marked, x, y) != 0) {
    drawTileAt(TILE_MARK, x, y);
  } else if (content == 0) {
    drawTileAt(TILE_EMPTY, x, y);
  } else if (content == MINE) {
    drawTileAt(gameWon ? TILE_MARK : TILE_MINE, x, y);
  } else {
    drawTileAt(digitTile(content), x, y);
  }
}

void drawCell(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y) {
  if (cellOf(field.uncovered, x, y) == 0 && cellOf(field.marked, x, y) == 0) {
    drawTileAt(TILE_COVERED, x, y);
  } else {
    drawCellFace(field, gameWon, x, y);
  }
}

void drawCellUnderPointer(const Minefield& field, std::uint8_t x, std::uint8_t y) {
  // A covered cell and an uncovered mine are left as the screen shows them.
  const std::uint8_t content = cellOf(field.content, x, y);
  if (cellOf(field.marked, x, y) != 0) {
    drawTileAt(TILE_MARK, x, y);
  } else if (cellOf(field.uncovered, x, y) == 0) {
    return;
  } else if (content == 0) {
    drawTileAt(TILE_EMPTY, x, y);
  } else if (content != MINE) {
    // An uncovered mine is skipped because, without gameWon, this method cannot choose between the
    // mark and the mine tile.
    drawTileAt(digitTile(content), x, y);
  }
}

// Needs this game's outcome in `gameWon`: unmarked mines turn into marks after a win and show as
// mines after a loss.
void revealBoard(const Minefield& field, bool gameWon) {
  // Cells go as bytes (board/minefield.h keeps the board below 255).
  for (std::uint8_t x = 1; x <= BOARD_COLUMNS; ++x) {
    for (std::uint8_t y = 1; y <= BOARD_ROWS; ++y) {
      if (cellOf(field.marked, x, y) == 0) {
        drawCellFace(field, gameWon, x, y);
      } else if (cellOf(field.content, x, y) != MINE) {
        drawTileAt(TILE_WRONG_MARK, x, y);
      }
      // A marked mine keeps the mark already on screen.
    }
  }
}

}  // namespace minas
