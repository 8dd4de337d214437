/*
 * Checks how uncovering one cell spreads over the board, counts down the covered cells and ends
 * the game. The fixture holds the field, the counter and the game-over flag; uncoverRecorded
 * passes them to uncoverCell with a callback that appends each shown cell to a file-wide list.
 * Tests then hold that list against the field's flags and the counter. The last two tests draw
 * instead of recording and read tiles back from the surface.
 */
#include "game/uncover.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_loop.h"
#include "graphics/board_checks.h"
#include "support/headless_test.h"

namespace minas {
namespace {

using Cell = std::pair<int, int>;

// The cells in the order they were shown.
std::vector<Cell> shown;

void recordShown(const void*, const Minefield&, std::uint8_t x, std::uint8_t y) { shown.emplace_back(x, y); }

class UncoverTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The fixture is built anew for each test, but this list outlives it, so cells left by the
    // test before must go.
    shown.clear();
  }

  // Uncovers with the order of showing recorded.
  void uncoverRecorded(int x, int y) {
    uncoverCell(field, mineCount, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), gameOver, coveredCount,
                {recordShown, nullptr});
  }

  // Counts the flags in the field itself, as a check on coveredCount, which uncoverCell keeps
  // separately. The two part ways when a mine is hit: its flag is set, yet coveredCount does not
  // fall.
  int uncoveredTotal() const {
    int n = 0;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) n += cellOf(field.uncovered, x, y);
    }
    return n;
  }

  Minefield field;
  // Must match the mines put in the field by hand: the game is won when coveredCount has fallen to
  // this number.
  std::uint16_t mineCount = 0;
  bool gameOver = false;
  std::int16_t coveredCount = CELL_COUNT;
  // The outcome of the game before, which the drawing of a mine follows.
  const bool lastGameLost = false;
  // Both constants are values of one "won" flag, so lastGameLost holds false: with false a hit
  // mine is drawn as TILE_MINE, with true as TILE_MARK.
  const bool lastGameWon = true;
};

// Left, right, up, down, depth first: row 1 left to right, row 2 back,
// and so on, as many calls deep as the board has cells at the end.
TEST_F(UncoverTest, EmptyBoardOpensInASnakeFromOneEnterAndWins) {
  uncoverRecorded(1, 1);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(CELL_COUNT));
  std::size_t i = 0;
  for (int y = 1; y <= BOARD_ROWS; ++y) {
    for (int k = 0; k < BOARD_COLUMNS; ++k, ++i) {
      // Odd rows run left to right, even ones back. With 35 columns, k = 0 in row 2 gives x = 35,
      // right below the end of row 1, because down is tried last.
      const int x = y % 2 == 1 ? 1 + k : BOARD_COLUMNS - k;
      ASSERT_EQ(shown[i], Cell(x, y)) << "cell number " << i;
    }
  }
  EXPECT_EQ(shown[1], Cell(2, 1));
  EXPECT_EQ(shown[BOARD_COLUMNS], Cell(BOARD_COLUMNS, 2));
  EXPECT_EQ(shown.back(), Cell(BOARD_ROWS % 2 == 0 ? 1 : BOARD_COLUMNS, BOARD_ROWS));
  EXPECT_EQ(coveredCount, 0);
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(uncoveredTotal(), CELL_COUNT);
}

TEST_F(UncoverTest, SpreadStopsAtCellsTouchingTheOpenAreaOnlyDiagonally) {
  // Cells (5, 6) and (6, 5) touch one mine each, so they open as numbers and stop the spread. That
  // leaves (6, 6) meeting the empty (5, 5) at a corner only, and (7, 7) is cut off the same way
  // from (8, 8).
  field = fieldWithMines({{7, 6}, {6, 7}});
  mineCount = 2;
  uncoverRecorded(1, 1);
  // All but the two mines and the two cells between them.
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(CELL_COUNT - 4));
  EXPECT_EQ(uncoveredTotal(), CELL_COUNT - 4);
  for (Cell c : {Cell(7, 6), Cell(6, 7), Cell(6, 6), Cell(7, 7)}) {
    EXPECT_EQ(cellOf(field.uncovered, c.first, c.second), 0) << c.first << ", " << c.second;
  }
  EXPECT_EQ(cellOf(field.content, 6, 6), 2);
  EXPECT_EQ(coveredCount, 4);
  EXPECT_FALSE(gameOver);

  uncoverRecorded(6, 6);
  EXPECT_EQ(coveredCount, 3);
  EXPECT_FALSE(gameOver);
  uncoverRecorded(7, 7);
  EXPECT_EQ(coveredCount, 2);
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(CELL_COUNT - 2));
}

TEST_F(UncoverTest, MineEndsTheGameAndOpensNothingElse) {
  field = fieldWithMines({{5, 5}});
  mineCount = 1;
  uncoverRecorded(5, 5);
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(coveredCount, CELL_COUNT);
  EXPECT_EQ(shown, std::vector<Cell>{Cell(5, 5)});
  EXPECT_EQ(uncoveredTotal(), 1);
}

TEST_F(UncoverTest, NumberedCellOpensAlone) {
  field = fieldWithMines({{5, 5}});
  mineCount = 1;
  uncoverRecorded(4, 4);
  EXPECT_FALSE(gameOver);
  EXPECT_EQ(coveredCount, CELL_COUNT - 1);
  EXPECT_EQ(shown, std::vector<Cell>{Cell(4, 4)});
}

TEST_F(UncoverTest, UncoveredOrOffBoardCellsChangeNothing) {
  field = fieldWithMines({{5, 5}});
  mineCount = 1;
  uncoverRecorded(4, 4);
  // Drops the record of the proper opening of (4, 4), so an empty list afterwards means that none
  // of the six calls showed a cell.
  shown.clear();
  for (Cell c : {Cell(4, 4), Cell(0, 1), Cell(BOARD_COLUMNS + 1, 1), Cell(1, 0), Cell(1, BOARD_ROWS + 1), Cell(0, 0)}) {
    uncoverRecorded(c.first, c.second);
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(coveredCount, CELL_COUNT - 1);
  EXPECT_EQ(uncoveredTotal(), 1);
  EXPECT_FALSE(gameOver);
}

TEST_F(UncoverTest, SpreadUncoversMarkedCellsAndTheyKeepTheirMark) {
  field = fieldWithMines({{BOARD_COLUMNS, BOARD_ROWS}});
  mineCount = 1;
  cellOf(field.marked, 10, 10) = 1;  // wrong marks in the area that opens
  cellOf(field.marked, 1, 2) = 1;
  drawCoveredBoard();
  uncoverCell(field, mineCount, 1, 1, gameOver, coveredCount, cellFaceShown(lastGameLost));
  // Every safe cell is open although two of them stay marked.
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(coveredCount, 1);
  EXPECT_EQ(cellOf(field.uncovered, 10, 10), 1);
  EXPECT_EQ(cellOf(field.marked, 10, 10), 1);
  EXPECT_EQ(tileAt(10, 10), TILE_MARK);
  EXPECT_EQ(tileAt(1, 2), TILE_MARK);
  EXPECT_EQ(tileAt(1, 1), TILE_EMPTY);
  EXPECT_EQ(tileAt(BOARD_COLUMNS - 1, BOARD_ROWS), TILE_DIGIT_1);
  EXPECT_EQ(tileAt(BOARD_COLUMNS, BOARD_ROWS), TILE_COVERED);
}

TEST_F(UncoverTest, MineHitIsDrawnByThePreviousOutcome) {
  field = fieldWithMines({{3, 3}, {FAR_COLUMN, FAR_ROW}});
  mineCount = 2;
  uncoverCell(field, mineCount, 3, 3, gameOver, coveredCount, cellFaceShown(lastGameLost));
  EXPECT_EQ(tileAt(3, 3), TILE_MINE);
  gameOver = false;
  uncoverCell(field, mineCount, FAR_COLUMN, FAR_ROW, gameOver, coveredCount, cellFaceShown(lastGameWon));
  EXPECT_EQ(tileAt(FAR_COLUMN, FAR_ROW), TILE_MARK);
  EXPECT_TRUE(gameOver);
}

}  // namespace
}  // namespace minas
