// The board: what each cell holds, which cells are uncovered and which are
// marked. Cells are (column 1..35, row 1..22); each grid is stored column
// by column, so cell (x, y) is element (x - 1) * 22 + (y - 1).
#pragma once

#include <cstdint>

namespace minas {

inline constexpr int BOARD_COLUMNS = 35;
inline constexpr int BOARD_ROWS = 22;
inline constexpr int CELL_COUNT = BOARD_COLUMNS * BOARD_ROWS;
inline constexpr int MAX_MINES = CELL_COUNT - 1;
inline constexpr std::uint8_t MINE = 9;

using Grid = std::uint8_t[BOARD_COLUMNS][BOARD_ROWS];

struct Minefield {
  Grid content = {};    // 0 to 8 neighbouring mines, or MINE
  Grid uncovered = {};  // 0 or 1
  Grid marked = {};     // 0 or 1
};

inline std::uint8_t& cellOf(Grid& grid, int x, int y) { return grid[x - 1][y - 1]; }
inline std::uint8_t cellOf(const Grid& grid, int x, int y) { return grid[x - 1][y - 1]; }

void clearGrid(Grid& grid);
void placeMines(Grid& content, std::uint16_t mineCount);
void computeNeighbourCounts(Grid& content);
std::uint8_t countAdjacentMines(const Grid& content, int x, int y);

// A fresh board for a new game: nothing uncovered or marked, `mineCount`
// mines at random cells, every other cell holding its neighbour count.
void buildMinefield(Minefield& field, std::uint16_t mineCount);

}  // namespace minas
