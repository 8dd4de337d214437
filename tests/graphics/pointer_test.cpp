#include "graphics/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/board_checks.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class PointerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    openGraphics("SVGA256", 2);
  }

  // The board as the game keeps it: every cell drawn as it stands.
  void drawBoard() {
    drawCoveredBoard();
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) drawCell(field, gameWon, x, y);
    }
  }

  Minefield field;
  bool gameWon = false;
};

TEST_F(PointerTest, ArrowHas50OutlineAnd67FillPixelsWhereThePictureSays) {
  // On a painted background, so that the black outline shows too.
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) putPixel(x, y, 9);
  }
  drawArrow(1, 1);
  int outline = 0, fill = 0, untouched = 0;
  const Surface& s = graphicsSurface();
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      const int p = s.pixel(x, y);
      const int dx = x - 39, dy = y - 55;
      if (p == 9) {
        ++untouched;
        continue;
      }
      EXPECT_TRUE(dx >= 6 && dx <= 17 && dy >= 9 && dy <= 28) << "outside the arrow's box: " << x << ", " << y;
      outline += p == 0;
      fill += p == 3;
    }
  }
  EXPECT_EQ(outline, 50);
  EXPECT_EQ(fill, 67);
  EXPECT_EQ(untouched, 120 * 120 - 117);
  EXPECT_EQ(s.pixel(45, 64), 0);  // the tip
  EXPECT_EQ(s.pixel(46, 64), 9);
  EXPECT_EQ(s.pixel(46, 66), 3);  // first fill pixel, row "030"
  // Row dy 20, "033333000000": the bar to dx 17.
  EXPECT_EQ(s.pixel(39 + 11, 55 + 20), 3);
  EXPECT_EQ(s.pixel(39 + 12, 55 + 20), 0);
  EXPECT_EQ(s.pixel(39 + 17, 55 + 20), 0);
  EXPECT_EQ(s.pixel(39 + 16, 55 + 19), 0);
  EXPECT_EQ(s.pixel(39 + 17, 55 + 19), 9);
  // The last row, ".......00...".
  EXPECT_EQ(s.pixel(39 + 13, 55 + 28), 0);
  EXPECT_EQ(s.pixel(39 + 14, 55 + 28), 0);
  EXPECT_EQ(s.pixel(39 + 12, 55 + 28), 9);
}

// Shown and hidden again at every kind of position and on every kind of
// cell under and around it, the board is as if the pointer never was.
TEST_F(PointerTest, HidingLeavesNoTrace) {
  struct Position {
    int x, y;
  };
  constexpr int R = BOARD_COLUMNS, B = BOARD_ROWS;  // the last column and row
  const Position positions[] = {{1, 1}, {17, 10}, {R, 1}, {R, 10}, {10, B}, {R - 1, B}, {R, B}, {R - 1, B - 1}};
  // Ways to fill the pointer's cell and its neighbours.
  enum Look { COVERED, OPEN, MARKED, OPEN_AND_MARKED, OPEN_MINE };
  const char* lookNames[] = {"covered", "open", "marked", "open and marked", "open mine"};
  for (const Position& p : positions) {
    for (int look = COVERED; look <= OPEN_MINE; ++look) {
      for (bool won : {false, true}) {
        field = fieldWithMines({{3, 3}, {R - 5, 15}, {R, B - 2}, {18, 11}});
        gameWon = won;
        for (int dx = 0; dx <= 1; ++dx) {
          for (int dy = 0; dy <= 1; ++dy) {
            const int x = p.x + dx, y = p.y + dy;
            if (x > BOARD_COLUMNS || y > BOARD_ROWS) continue;
            if (look == OPEN_MINE) cellOf(field.content, x, y) = MINE;
            if (look != COVERED && look != MARKED) cellOf(field.uncovered, x, y) = 1;
            if (look == MARKED || look == OPEN_AND_MARKED) cellOf(field.marked, x, y) = 1;
          }
        }
        if (look == OPEN) cellOf(field.content, p.x, p.y) = 4;  // a digit under the arrow
        drawBoard();
        const std::vector<std::uint8_t> before = surfacePixels();
        const std::string where = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") on " + lookNames[look] +
                                  (won ? " cells after a win" : " cells");

        drawPointer(field, gameWon, p.x, p.y, true);
        EXPECT_TRUE(arrowShownAt(p.x, p.y)) << where;
        EXPECT_FALSE(surfaceEquals(before)) << where;
        drawPointer(field, gameWon, p.x, p.y, false);
        EXPECT_TRUE(surfaceEquals(before)) << where;
      }
    }
  }
}

TEST_F(PointerTest, ArrowReachesPastTheBoardFromTheLastColumnAndRow) {
  // The board's pixels end at right - 1 and below - 1 (598 and 406 on the
  // board of 35 x 22).
  const int right = cellLeft(BOARD_COLUMNS + 1), below = cellTop(BOARD_ROWS + 1);
  drawCoveredBoard();
  drawPointer(field, false, BOARD_COLUMNS, BOARD_ROWS, true);
  const Surface& s = graphicsSurface();
  int outside = 0;
  for (int y = 0; y < SURFACE_HEIGHT; ++y) {
    for (int x = 0; x < SURFACE_WIDTH; ++x) {
      if (x >= cellLeft(1) && x < right && y >= cellTop(1) && y < below) continue;
      if (s.pixel(x, y) != 0) {
        ++outside;
        EXPECT_TRUE(x <= right + 5 && y <= below + 14) << "beyond the strips at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(outside, 0);
  // The fill just above the arrow's lowest pixel, below + 12.
  EXPECT_EQ(s.pixel(cellLeft(BOARD_COLUMNS) + 13, below + 11), 3);
  drawPointer(field, false, BOARD_COLUMNS, BOARD_ROWS, false);
  for (int y = below; y < SURFACE_HEIGHT; ++y) {
    for (int x = 0; x < SURFACE_WIDTH; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << ", " << y;
  }
}

TEST_F(PointerTest, ShowingRedrawsOnlyAMarkedOrOpenCellUnderTheArrow) {
  drawCoveredBoard();
  // A stain on the cell tells whether the cell is drawn before the arrow.
  const auto stain = [] { putPixel(cellLeft(5) + 1, cellTop(5) + 1, 9); };
  stain();
  drawPointer(field, false, 5, 5, true);
  EXPECT_EQ(graphicsSurface().pixel(cellLeft(5) + 1, cellTop(5) + 1), 9) << "covered: only the arrow is drawn";
  cellOf(field.marked, 5, 5) = 1;
  stain();
  drawPointer(field, false, 5, 5, true);
  EXPECT_EQ(graphicsSurface().pixel(cellLeft(5) + 1, cellTop(5) + 1), 2) << "marked: the mark goes under the arrow";
  EXPECT_TRUE(arrowShownAt(5, 5));
}

}  // namespace
}  // namespace minas
