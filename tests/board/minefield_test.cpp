/*
 * Pins down how mines are placed and counted on a grid whose cells are addressed from 1. The
 * placement cases seed the shared random generator, place mines, then seed it again with the same
 * value, so that a second board or the next number drawn can be compared. Several grids are filled
 * with junk first, to show that old contents are cleared. The counting cases lay their mines by
 * hand and need no generator.
 */
#include "board/minefield.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/system/random.h"

namespace minas {
namespace {

// Cells named by their place, so that the cases hold on any board size.
constexpr int LAST_X = BOARD_COLUMNS;
constexpr int LAST_Y = BOARD_ROWS;
// With 3 columns this is 3 / 2 + 1 = 2, a column that touches neither side.
constexpr int MID_X = BOARD_COLUMNS / 2 + 1;
constexpr int MID_Y = BOARD_ROWS / 2 + 1;
static_assert(BOARD_COLUMNS >= 3 && BOARD_ROWS >= 3, "the cases need an edge cell that is no corner");

int mineTotal(const Grid& content) {
  int n = 0;
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) n += cellOf(content, x, y) == MINE;
  }
  return n;
}

TEST(MinefieldTest, GridIsStoredColumnByColumn) {
  Grid grid = {};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&grid);
  ASSERT_EQ(sizeof grid, static_cast<std::size_t>(CELL_COUNT));
  cellOf(grid, 1, 2) = 7;
  cellOf(grid, 2, 1) = 8;
  cellOf(grid, LAST_X, LAST_Y) = 9;
  cellOf(grid, MID_X, 3) = 6;
  EXPECT_EQ(bytes[1], 7);  // (1, 2) directly follows (1, 1)
  EXPECT_EQ(bytes[BOARD_ROWS], 8);
  EXPECT_EQ(bytes[CELL_COUNT - 1], 9);
  // Column MID_X has MID_X - 1 whole columns before it, and row 3 is at offset 2 within it.
  EXPECT_EQ(bytes[(MID_X - 1) * BOARD_ROWS + 2], 6);
}

TEST(MinefieldTest, MineInACornerCountsForItsThreeNeighboursOnly) {
  struct Case {
    int mineX, mineY;
  };
  for (const Case c : {Case{1, 1}, Case{LAST_X, 1}, Case{1, LAST_Y}, Case{LAST_X, LAST_Y}}) {
    Minefield field;
    cellOf(field.content, c.mineX, c.mineY) = MINE;
    computeNeighbourCounts(field.content);
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        const bool isMine = x == c.mineX && y == c.mineY;
        // The mine's own cell is left out because it must keep the value MINE. For a mine at (1,
        // 1) the touching cells are (1, 2), (2, 1) and (2, 2).
        const bool touches = !isMine && std::abs(x - c.mineX) <= 1 && std::abs(y - c.mineY) <= 1;
        EXPECT_EQ(cellOf(field.content, x, y), isMine    ? MINE
                                               : touches ? 1
                                                         : 0)
            << "cell (" << x << ", " << y << ") with the mine at (" << c.mineX << ", " << c.mineY << ")";
      }
    }
  }
}

// The expected counts are the 3 by 3 block around the cell, clipped to the board, less the cell
// itself: 2 * 2 - 1 = 3 in a corner, 2 * 3 - 1 = 5 on an edge, 9 - 1 = 8 inside.
TEST(MinefieldTest, OneSafeCellAmongMaxMinesCountsAllItsNeighbours) {
  struct Case {
    int x, y;
    int expected;
  };
  const Case cases[] = {
      // corners
      {1, 1, 3},
      {LAST_X, 1, 3},
      {1, LAST_Y, 3},
      {LAST_X, LAST_Y, 3},
      // edges
      {1, MID_Y, 5},
      {LAST_X, MID_Y, 5},
      {MID_X, 1, 5},
      {MID_X, LAST_Y, 5},
      // inside
      {2, 2, 8},
      {MID_X, MID_Y, 8},
      {LAST_X - 1, LAST_Y - 1, 8},
  };
  for (const Case& c : cases) {
    Minefield field;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) cellOf(field.content, x, y) = MINE;
    }
    cellOf(field.content, c.x, c.y) = 0;
    // Also ties MAX_MINES to the board: it is one less than the number of cells.
    ASSERT_EQ(mineTotal(field.content), MAX_MINES);
    computeNeighbourCounts(field.content);
    EXPECT_EQ(cellOf(field.content, c.x, c.y), c.expected) << "safe cell (" << c.x << ", " << c.y << ")";
    // Counting must not overwrite a mine with a number.
    EXPECT_EQ(mineTotal(field.content), MAX_MINES);
  }
}

TEST(MinefieldTest, CountIncludesTheCellItselfAndStaysOnTheBoard) {
  Grid content = {};
  cellOf(content, 1, 1) = MINE;
  cellOf(content, 2, 2) = MINE;
  EXPECT_EQ(countAdjacentMines(content, 1, 1), 2);  // the position itself is counted
  // Both mines touch (1, 2), while (3, 3) below touches only the one at (2, 2).
  EXPECT_EQ(countAdjacentMines(content, 1, 2), 2);
  EXPECT_EQ(countAdjacentMines(content, 3, 3), 1);
  EXPECT_EQ(countAdjacentMines(content, LAST_X, LAST_Y), 0);
}

TEST(MinefieldTest, PlacingNoMinesDrawsNothingFromTheGenerator) {
  Grid content;
  std::memset(content, 5, sizeof content);
  seedRandom(99);
  ASSERT_TRUE(placeMines(content, 0));
  // If the placing had drawn a number, this would be the second from seed 99 and not the first.
  // The wide range makes a chance match unlikely.
  const int next = random(1000000);
  seedRandom(99);
  EXPECT_EQ(next, random(1000000));
  EXPECT_EQ(mineTotal(content), 0);
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) ASSERT_EQ(cellOf(content, x, y), 0);
  }
}

// Every count up to a full board places exactly that many mines over
// whatever the grid held, and one generator state gives one board.
TEST(MinefieldTest, MinesAreExactlyTheCountAndFollowTheGenerator) {
  // The last count is one above MAX_MINES: placeMines itself still accepts a completely full
  // board.
  for (const int count : {1, CELL_COUNT / 8, CELL_COUNT * 2 / 3, MAX_MINES, CELL_COUNT}) {
    Grid first, second;
    // Only the first grid gets this filling, so equal boards also show that earlier contents have
    // no influence. A 3 left behind would fail the cell check below.
    std::memset(first, 3, sizeof first);
    seedRandom(count * 7 + 1);
    ASSERT_TRUE(placeMines(first, static_cast<std::uint16_t>(count))) << count << " mines";
    seedRandom(count * 7 + 1);
    ASSERT_TRUE(placeMines(second, static_cast<std::uint16_t>(count)));
    EXPECT_EQ(mineTotal(first), count);
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0) << count << " mines: the same seed, another board";
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) ASSERT_TRUE(cellOf(first, x, y) == 0 || cellOf(first, x, y) == MINE);
    }
  }
  // Catches a placing that ignores the seed, which the repeated boards above would not notice.
  Grid other;
  seedRandom(2);
  ASSERT_TRUE(placeMines(other, 100));
  Grid again;
  seedRandom(1);
  ASSERT_TRUE(placeMines(again, 100));
  EXPECT_NE(std::memcmp(other, again, sizeof other), 0) << "another seed, the same board";
}

// A free cell can never be found for a mine beyond the last cell: the
// placing says so at once, leaves the grid clear and draws nothing.
TEST(MinefieldTest, MoreMinesThanCellsAreRefused) {
  // The smallest count that must be refused, and the largest that 16 bits hold.
  for (const int count : {CELL_COUNT + 1, 65535}) {
    Grid content;
    // Starting from a grid full of mines, a total of 0 afterwards proves that a refusal clears it
    // too.
    std::memset(content, MINE, sizeof content);
    seedRandom(31);
    EXPECT_FALSE(placeMines(content, static_cast<std::uint16_t>(count))) << count << " mines";
    const int next = random(1000000);
    seedRandom(31);
    EXPECT_EQ(next, random(1000000)) << count << " mines: the generator was drawn from";
    EXPECT_EQ(mineTotal(content), 0) << count << " mines";

    Minefield field;
    std::memset(field.uncovered, 1, sizeof field.uncovered);
    EXPECT_FALSE(buildMinefield(field, static_cast<std::uint16_t>(count)));
    EXPECT_EQ(mineTotal(field.content), 0);
    EXPECT_EQ(cellOf(field.uncovered, 1, 1), 0);
  }
}

// A mine's column is drawn before its row.
TEST(MinefieldTest, TheColumnIsDrawnFirst) {
  // Replays the two draws that placing one mine makes. random(n) starts at 0 and cells at 1, hence
  // the + 1.
  seedRandom(12345);
  const int x = random(BOARD_COLUMNS) + 1;
  const int y = random(BOARD_ROWS) + 1;
  Grid content;
  seedRandom(12345);
  ASSERT_TRUE(placeMines(content, 1));
  EXPECT_EQ(cellOf(content, x, y), MINE);
}

// The flags set here stand for an earlier game's; none may survive into the new board.
TEST(MinefieldTest, BuildingStartsAFreshBoard) {
  Minefield field;
  std::memset(field.uncovered, 1, sizeof field.uncovered);
  std::memset(field.marked, 1, sizeof field.marked);
  seedRandom(4);
  ASSERT_TRUE(buildMinefield(field, 120));
  EXPECT_EQ(mineTotal(field.content), 120);
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      ASSERT_EQ(cellOf(field.uncovered, x, y), 0);
      ASSERT_EQ(cellOf(field.marked, x, y), 0);
      if (cellOf(field.content, x, y) != MINE) {
        // countAdjacentMines includes the cell itself, which adds nothing here because mines are
        // skipped.
        ASSERT_EQ(cellOf(field.content, x, y), countAdjacentMines(field.content, x, y)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace minas
