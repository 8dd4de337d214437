/*
 * Checks which tile each drawing call puts on the surface, and where. Fields are set up by hand,
 * one call draws, and tileAt reads the result back by comparing pixels with the tile set. A table
 * covers the states of a single cell for drawCellFace, drawCell and drawCellUnderPointer.
 * RevealTest builds on the same fixture with a whole board in mixed states and checks what
 * revealBoard makes of it after a lost and after a won game.
 */
#include "graphics/cell_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/board_checks.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class CellDrawingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    openGraphics("SVGA256", 2);
  }
};

TEST_F(CellDrawingTest, TileGoesPixelForPixelToItsCorner) {
  drawTile(TILE_SET[TILE_MINE], 100, 200);
  const Surface& s = graphicsSurface();
  for (int r = 0; r < CELL_SIZE; ++r) {
    for (int c = 0; c < CELL_SIZE; ++c) ASSERT_EQ(s.pixel(100 + c, 200 + r), TILE_SET[TILE_MINE].pixels[r * 16 + c]);
  }
  // The tile covers x 100 to 115 and y 200 to 215, so these three pixels lie just outside its
  // left, right and bottom edges.
  EXPECT_EQ(s.pixel(99, 200), 0);
  EXPECT_EQ(s.pixel(116, 200), 0);
  EXPECT_EQ(s.pixel(100, 216), 0);
}

TEST_F(CellDrawingTest, CoveredBoardFillsExactlyTheBoard) {
  // Cells are 16 pixels apart and count from 1: 39 + 34 * 16 = 583 for column 35, and 55 + 21 * 16
  // = 391 for row 22.
  EXPECT_EQ(cellLeft(1), 39);
  EXPECT_EQ(cellTop(1), 55);
  EXPECT_EQ(cellLeft(35), 583);
  EXPECT_EQ(cellTop(22), 391);
  drawCoveredBoard();
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) ASSERT_EQ(tileAt(x, y), TILE_COVERED) << x << ", " << y;
  }
  // Past the last cell: 599 and 407 on the board of 35 x 22.
  const int right = cellLeft(BOARD_COLUMNS + 1), below = cellTop(BOARD_ROWS + 1);
  const Surface& s = graphicsSurface();
  for (int y = 0; y < SURFACE_HEIGHT; ++y) {
    for (int x = 0; x < SURFACE_WIDTH; ++x) {
      if (x >= 39 && x < right && y >= 55 && y < below) continue;
      ASSERT_EQ(s.pixel(x, y), 0) << "outside the board at " << x << ", " << y;
    }
  }
  EXPECT_EQ(s.pixel(39, 55), 3);                // lit corner of (1, 1)
  EXPECT_EQ(s.pixel(right - 1, below - 1), 0);  // shadow corner of the last cell
}

// Cells (x, 1): the kinds of content and state a cell can be in.
struct CellCase {
  std::uint8_t content;
  bool uncovered, marked;
  // Tiles for drawCellFace and drawCell, after a lost and a won game;
  // -1 for drawCellUnderPointer when it leaves the screen alone.
  int faceLost, faceWon, cellLost, cellWon, underPointer;
};
// A mark wins over content and over the uncovered flag in each column. Without one, the face
// ignores whether the cell is covered, while drawCell shows TILE_COVERED until it is opened. The
// previous outcome matters only for an unmarked mine. Under the pointer, nothing is drawn for an
// unmarked cell that is covered or holds a mine.
const CellCase CELL_CASES[] = {
    {0, false, false, TILE_EMPTY, TILE_EMPTY, TILE_COVERED, TILE_COVERED, -1},
    {0, true, false, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY},
    {3, false, false, TILE_DIGIT_1 + 2, TILE_DIGIT_1 + 2, TILE_COVERED, TILE_COVERED, -1},
    {3, true, false, TILE_DIGIT_1 + 2, TILE_DIGIT_1 + 2, TILE_DIGIT_1 + 2, TILE_DIGIT_1 + 2, TILE_DIGIT_1 + 2},
    {8, true, false, TILE_DIGIT_8, TILE_DIGIT_8, TILE_DIGIT_8, TILE_DIGIT_8, TILE_DIGIT_8},
    {MINE, false, false, TILE_MINE, TILE_MARK, TILE_COVERED, TILE_COVERED, -1},
    {MINE, true, false, TILE_MINE, TILE_MARK, TILE_MINE, TILE_MARK, -1},
    {MINE, false, true, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK},
    {2, false, true, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK},
    {0, true, true, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK, TILE_MARK},
};

Minefield fieldFor(const CellCase& c) {
  Minefield field;
  cellOf(field.content, 5, 5) = c.content;
  cellOf(field.uncovered, 5, 5) = c.uncovered;
  cellOf(field.marked, 5, 5) = c.marked;
  return field;
}

TEST_F(CellDrawingTest, EachStateGetsItsTile) {
  for (const CellCase& c : CELL_CASES) {
    const Minefield field = fieldFor(c);
    const std::string what =
        "content " + std::to_string(c.content) + (c.uncovered ? " uncovered" : "") + (c.marked ? " marked" : "");
    drawCellFace(field, false, 5, 5);
    EXPECT_EQ(tileAt(5, 5), c.faceLost) << "face, lost: " << what;
    drawCellFace(field, true, 5, 5);
    EXPECT_EQ(tileAt(5, 5), c.faceWon) << "face, won: " << what;
    drawCell(field, false, 5, 5);
    EXPECT_EQ(tileAt(5, 5), c.cellLost) << "cell, lost: " << what;
    drawCell(field, true, 5, 5);
    EXPECT_EQ(tileAt(5, 5), c.cellWon) << "cell, won: " << what;
    // No row of the table expects TILE_WRONG_MARK, so it serves as a background: if it is still
    // there after the next call, that call drew nothing. Without it, the tile left by drawCell
    // could pass for the result.
    drawTile(TILE_SET[TILE_WRONG_MARK], cellLeft(5), cellTop(5));
    drawCellUnderPointer(field, 5, 5);
    EXPECT_EQ(tileAt(5, 5), c.underPointer == -1 ? TILE_WRONG_MARK : c.underPointer) << "under pointer: " << what;
  }
}

TEST_F(CellDrawingTest, OnlyTheGivenCellIsDrawn) {
  Minefield field = fieldWithMines({{6, 5}});
  cellOf(field.uncovered, 5, 5) = 1;
  drawCell(field, false, 5, 5);
  int drawn = 0;
  const Surface& s = graphicsSurface();
  for (int y = 0; y < SURFACE_HEIGHT; ++y) {
    // Counts nonzero pixels over the whole surface, which starts out as 0. If the total equals the
    // nonzero pixels of the one tile, which is also found in its place, nothing was drawn
    // elsewhere.
    for (int x = 0; x < SURFACE_WIDTH; ++x) drawn += s.pixel(x, y) != 0;
  }
  EXPECT_EQ(tileAt(5, 5), TILE_DIGIT_1);
  int inTile = 0;
  for (std::uint8_t p : TILE_SET[TILE_DIGIT_1].pixels) inTile += p != 0;
  EXPECT_EQ(drawn, inTile);
}

// A board in every state: mines marked and not, wrong marks (one of them
// uncovered by a spread), opened and never opened cells. Its places are
// counted from the board's right and bottom edges, at any size.
constexpr int RIGHT = BOARD_COLUMNS, BOTTOM = BOARD_ROWS;

class RevealTest : public CellDrawingTest {
 protected:
  void SetUp() override {
    CellDrawingTest::SetUp();
    field = fieldWithMines({{1, 1}, {10, 10}, {RIGHT, BOTTOM}, {RIGHT - 15, 5}});
    cellOf(field.marked, 10, 10) = 1;        // a right mark
    cellOf(field.marked, 2, 2) = 1;          // wrong, covered
    cellOf(field.marked, RIGHT - 5, 3) = 1;  // wrong, uncovered by the spread
    cellOf(field.uncovered, RIGHT - 5, 3) = 1;
    cellOf(field.uncovered, 1, 1) = 1;  // the mine that lost
    // Opens a block at the right edge, x 25 to 35 and y 1 to 10 on a board 35 wide. It holds no
    // mine and includes the wrong mark at (30, 3).
    for (int x = RIGHT - 10; x <= RIGHT; ++x) {
      for (int y = 1; y <= 10; ++y) cellOf(field.uncovered, x, y) = 1;
    }
    drawCoveredBoard();
    // Brings the screen to the state of a running game, so that the reveal has covered, opened and
    // marked cells to draw over.
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) drawCell(field, false, x, y);
    }
  }

  void expectRevealed(bool gameWon) {
    // Copied ahead of the call, so the comparison at the end catches a write to content, flags or
    // marks.
    const Minefield before = field;
    revealBoard(field, gameWon);
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        const std::uint8_t content = cellOf(field.content, x, y);
        // The later lines override this first choice, so their order matters. For example, (2, 2)
        // touches the mine at (1, 1) and has content 1, which gives TILE_DIGIT_1 here; as it is
        // marked without being a mine, it ends as TILE_WRONG_MARK. A mine gets a tile number of no
        // meaning here, which the next line always replaces.
        int expected = content == 0 ? TILE_EMPTY : TILE_DIGIT_1 + content - 1;
        if (content == MINE) expected = gameWon || cellOf(field.marked, x, y) ? TILE_MARK : TILE_MINE;
        if (content != MINE && cellOf(field.marked, x, y)) expected = TILE_WRONG_MARK;
        ASSERT_EQ(tileAt(x, y), expected) << x << ", " << y << (gameWon ? " won" : " lost");
      }
    }
    EXPECT_EQ(std::memcmp(&before, &field, sizeof field), 0) << "the reveal only draws";
  }

  Minefield field;
};

TEST_F(RevealTest, AfterALostGameMinesShowAndWrongMarksAreCrossed) {
  // Goes over the whole board by rule; the checks after it name single cells with their tiles, so
  // a mistake in the rule itself would not go unnoticed.
  expectRevealed(false);
  EXPECT_EQ(tileAt(1, 1), TILE_MINE);
  EXPECT_EQ(tileAt(RIGHT - 15, 5), TILE_MINE);
  EXPECT_EQ(tileAt(10, 10), TILE_MARK);
  EXPECT_EQ(tileAt(2, 2), TILE_WRONG_MARK);
  EXPECT_EQ(tileAt(RIGHT - 5, 3), TILE_WRONG_MARK);
  EXPECT_EQ(tileAt(3, BOTTOM - 2), TILE_EMPTY);  // never opened, shown all the same
}

TEST_F(RevealTest, AfterAWonGameEveryMineShowsAsAMark) {
  expectRevealed(true);
  // Neither of these two mines was marked or opened during the game; winning alone turns them into
  // marks.
  EXPECT_EQ(tileAt(RIGHT - 15, 5), TILE_MARK);
  EXPECT_EQ(tileAt(RIGHT, BOTTOM), TILE_MARK);
}

}  // namespace
}  // namespace minas
