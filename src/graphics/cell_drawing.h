// Drawing board cells: which tile a cell shows in each situation, and the
// tiles drawn pixel by pixel. Reads the minefield, never changes it.
#pragma once

#include <cstdint>

#include "board/minefield.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"

namespace minas {

// Cell (x, y) has its top-left pixel at (x * 16 + 23, y * 16 + 39): the
// board of 35 x 22 cells covers x 39 to 598 and y 55 to 406.
inline constexpr int BOARD_ORIGIN_X = 23;
inline constexpr int BOARD_ORIGIN_Y = 39;

constexpr int cellLeft(int x) { return x * CELL_SIZE + BOARD_ORIGIN_X; }
constexpr int cellTop(int y) { return y * CELL_SIZE + BOARD_ORIGIN_Y; }

static_assert(cellLeft(BOARD_COLUMNS + 1) <= SURFACE_WIDTH && cellTop(BOARD_ROWS + 1) <= SURFACE_HEIGHT,
              "the board lies on the surface");

// All 256 pixels of `tile`, top-left at (px, py), row by row.
void drawTile(const Tile& tile, int px, int py);

// Every cell covered, column by column: the board at the start of a game.
void drawCoveredBoard();

// Cell (x, y) as it looks uncovered, whatever `uncovered` says. A mine shows
// as a mark while `gameWon` (the outcome of the last game that ended) holds.
void drawCellFace(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y);

// Cell (x, y) as it stands now.
void drawCell(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y);

// What cell (x, y) needs redrawn just before the pointer goes onto it.
void drawCellUnderPointer(const Minefield& field, std::uint8_t x, std::uint8_t y);

// The end-of-game picture: every cell shown, marks checked against mines.
void revealBoard(const Minefield& field, bool gameWon);

}  // namespace minas
