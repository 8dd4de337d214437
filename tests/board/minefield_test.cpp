#include "board/minefield.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/random.h"

namespace minas {
namespace {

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
  cellOf(grid, 35, 22) = 9;
  EXPECT_EQ(bytes[1], 7);  // (1, 2) directly follows (1, 1)
  EXPECT_EQ(bytes[22], 8);
  EXPECT_EQ(bytes[CELL_COUNT - 1], 9);
  EXPECT_EQ(cellOf(grid, 17, 5), bytes[16 * 22 + 4]);
}

TEST(MinefieldTest, MineInACornerCountsForItsThreeNeighboursOnly) {
  struct Case {
    int mineX, mineY;
  };
  for (const Case c : {Case{1, 1}, Case{35, 1}, Case{1, 22}, Case{35, 22}}) {
    Minefield field;
    cellOf(field.content, c.mineX, c.mineY) = MINE;
    computeNeighbourCounts(field.content);
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        const bool isMine = x == c.mineX && y == c.mineY;
        const bool touches = !isMine && std::abs(x - c.mineX) <= 1 && std::abs(y - c.mineY) <= 1;
        EXPECT_EQ(cellOf(field.content, x, y), isMine    ? MINE
                                               : touches ? 1
                                                         : 0)
            << "cell (" << x << ", " << y << ") with the mine at (" << c.mineX << ", " << c.mineY << ")";
      }
    }
  }
}

TEST(MinefieldTest, OneSafeCellAmongMaxMinesCountsAllItsNeighbours) {
  struct Case {
    int x, y;
    int expected;
  };
  const Case cases[] = {
      {1, 1, 3},  {35, 1, 3},  {1, 22, 3},  {35, 22, 3},  // corners
      {1, 10, 5}, {35, 10, 5}, {17, 1, 5},  {17, 22, 5},  // edges
      {2, 2, 8},  {17, 10, 8}, {34, 21, 8},               // inside
  };
  for (const Case& c : cases) {
    Minefield field;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) cellOf(field.content, x, y) = MINE;
    }
    cellOf(field.content, c.x, c.y) = 0;
    ASSERT_EQ(mineTotal(field.content), MAX_MINES);
    computeNeighbourCounts(field.content);
    EXPECT_EQ(cellOf(field.content, c.x, c.y), c.expected) << "safe cell (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(mineTotal(field.content), MAX_MINES);
  }
}

TEST(MinefieldTest, CountIncludesTheCellItselfAndStaysOnTheBoard) {
  Grid content = {};
  cellOf(content, 1, 1) = MINE;
  cellOf(content, 2, 2) = MINE;
  EXPECT_EQ(countAdjacentMines(content, 1, 1), 2);  // the position itself is counted
  EXPECT_EQ(countAdjacentMines(content, 1, 2), 2);
  EXPECT_EQ(countAdjacentMines(content, 3, 3), 1);
  EXPECT_EQ(countAdjacentMines(content, 35, 22), 0);
}

TEST(MinefieldTest, PlacingNoMinesDrawsNothingFromTheGenerator) {
  Grid content;
  std::memset(content, 5, sizeof content);
  seedRandom(99);
  placeMines(content, 0);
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
  for (std::uint16_t count : {std::uint16_t{1}, std::uint16_t{100}, std::uint16_t{500}, std::uint16_t{MAX_MINES}}) {
    Grid first, second;
    std::memset(first, 3, sizeof first);
    seedRandom(count * 7 + 1);
    placeMines(first, count);
    seedRandom(count * 7 + 1);
    placeMines(second, count);
    EXPECT_EQ(mineTotal(first), count);
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0) << count << " mines: the same seed, another board";
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) ASSERT_TRUE(cellOf(first, x, y) == 0 || cellOf(first, x, y) == MINE);
    }
  }
  Grid other;
  seedRandom(2);
  placeMines(other, 100);
  Grid again;
  seedRandom(1);
  placeMines(again, 100);
  EXPECT_NE(std::memcmp(other, again, sizeof other), 0) << "another seed, the same board";
}

// A mine's column is drawn before its row.
TEST(MinefieldTest, TheColumnIsDrawnFirst) {
  seedRandom(12345);
  const int x = random(BOARD_COLUMNS) + 1;
  const int y = random(BOARD_ROWS) + 1;
  Grid content;
  seedRandom(12345);
  placeMines(content, 1);
  EXPECT_EQ(cellOf(content, x, y), MINE);
}

TEST(MinefieldTest, BuildingStartsAFreshBoard) {
  Minefield field;
  std::memset(field.uncovered, 1, sizeof field.uncovered);
  std::memset(field.marked, 1, sizeof field.marked);
  seedRandom(4);
  buildMinefield(field, 120);
  EXPECT_EQ(mineTotal(field.content), 120);
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      ASSERT_EQ(cellOf(field.uncovered, x, y), 0);
      ASSERT_EQ(cellOf(field.marked, x, y), 0);
      if (cellOf(field.content, x, y) != MINE) {
        ASSERT_EQ(cellOf(field.content, x, y), countAdjacentMines(field.content, x, y)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace minas
