// The board: what each cell holds, which cells are uncovered and which are
// marked. Cells are (column 1..BOARD_COLUMNS, row 1..BOARD_ROWS); each grid
// is stored column by column, so cell (x, y) is element
// (x - 1) * BOARD_ROWS + (y - 1).
#pragma once

#include <cstdint>
#include <limits>

namespace minas {

// The board's size is set here and nowhere else. A build may choose another
// (cmake -DMINAS_BOARD_COLUMNS=30 -DMINAS_BOARD_ROWS=16); the layers that
// place the board on the surface and in the text grid check at compile
// time that it fits there.
#ifdef MINAS_BOARD_COLUMNS
inline constexpr int BOARD_COLUMNS = MINAS_BOARD_COLUMNS;
#else
inline constexpr int BOARD_COLUMNS = 35;
#endif
#ifdef MINAS_BOARD_ROWS
inline constexpr int BOARD_ROWS = MINAS_BOARD_ROWS;
#else
inline constexpr int BOARD_ROWS = 22;
#endif
inline constexpr int CELL_COUNT = BOARD_COLUMNS * BOARD_ROWS;
inline constexpr int MAX_MINES = CELL_COUNT - 1;
inline constexpr std::uint8_t MINE = 9;

static_assert(BOARD_COLUMNS >= 2 && BOARD_ROWS >= 2, "a board has neighbours in both directions");
// Cells are passed as bytes, one beyond the board included (the spread of
// an uncovering steps off its edges); the covered count is a signed 16-bit
// number and the mine count an unsigned one.
static_assert(BOARD_COLUMNS + 1 <= std::numeric_limits<std::uint8_t>::max() &&
                  BOARD_ROWS + 1 <= std::numeric_limits<std::uint8_t>::max(),
              "a cell's coordinates are bytes");
static_assert(CELL_COUNT <= std::numeric_limits<std::int16_t>::max(), "the covered count is a signed 16-bit number");

using Grid = std::uint8_t[BOARD_COLUMNS][BOARD_ROWS];

struct Minefield {
  Grid content = {};    // 0 to 8 neighbouring mines, or MINE
  Grid uncovered = {};  // 0 or 1
  Grid marked = {};     // 0 or 1
};

inline std::uint8_t& cellOf(Grid& grid, int x, int y) { return grid[x - 1][y - 1]; }
inline std::uint8_t cellOf(const Grid& grid, int x, int y) { return grid[x - 1][y - 1]; }

void clearGrid(Grid& grid);
// Clears `content` and places `mineCount` mines at random free cells. More
// mines than cells could never all find a free one: then nothing is placed
// and it returns false.
[[nodiscard]] bool placeMines(Grid& content, std::uint16_t mineCount);
void computeNeighbourCounts(Grid& content);
std::uint8_t countAdjacentMines(const Grid& content, int x, int y);

// A fresh board for a new game: nothing uncovered or marked, `mineCount`
// mines at random cells, every other cell holding its neighbour count.
// False, with a board without mines, when the mines do not fit.
[[nodiscard]] bool buildMinefield(Minefield& field, std::uint16_t mineCount);

}  // namespace minas
