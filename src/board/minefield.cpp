#include "board/minefield.h"

#include "platform/system/random.h"

namespace minas {

void clearGrid(Grid& grid) {
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) cellOf(grid, x, y) = 0;
  }
}

bool placeMines(Grid& content, std::uint16_t mineCount) {
  clearGrid(content);
  if (mineCount > CELL_COUNT) return false;
  for (std::uint16_t placed = 0; placed < mineCount; ++placed) {
    // The column is always drawn before the row, and a pair that lands on a
    // mine is thrown away whole, so one generator state gives one board.
    int x = 0;
    int y = 0;
    do {
      x = random(BOARD_COLUMNS) + 1;
      y = random(BOARD_ROWS) + 1;
    } while (cellOf(content, x, y) != 0);
    cellOf(content, x, y) = MINE;
  }
  return true;
}

void computeNeighbourCounts(Grid& content) {
  // Counts are written into the grid being scanned: a count is never MINE,
  // so a cell already rewritten is not taken for a mine.
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      if (cellOf(content, x, y) != MINE) cellOf(content, x, y) = countAdjacentMines(content, x, y);
    }
  }
}

std::uint8_t countAdjacentMines(const Grid& content, int x, int y) {
  std::uint8_t count = 0;
  for (int i = x - 1; i <= x + 1; ++i) {
    for (int j = y - 1; j <= y + 1; ++j) {
      if (i >= 1 && i <= BOARD_COLUMNS && j >= 1 && j <= BOARD_ROWS && cellOf(content, i, j) == MINE) ++count;
    }
  }
  return count;
}

bool buildMinefield(Minefield& field, std::uint16_t mineCount) {
  clearGrid(field.uncovered);
  clearGrid(field.marked);
  const bool placed = placeMines(field.content, mineCount);
  computeNeighbourCounts(field.content);
  return placed;
}

}  // namespace minas
