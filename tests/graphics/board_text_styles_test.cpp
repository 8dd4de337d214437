#include "graphics/board_text_styles.h"

#include <gtest/gtest.h>

#include "graphics/cell_drawing.h"
#include "graphics/pointer.h"
#include "platform/surface_grid.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class BoardTextStylesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    openGraphics("SVGA256", 2);
    drawCoveredBoard();
  }
};

TEST_F(BoardTextStylesTest, EveryTileLooksUnlikeEveryOther) {
  const SurfaceGrid& g = surfaceGrid();
  for (int a = 0; a < TILE_COUNT; ++a) {
    for (int b = a + 1; b < TILE_COUNT; ++b) {
      const GridStyle& x = g.styles[boardCellTag(a)];
      const GridStyle& y = g.styles[boardCellTag(b)];
      const bool same = x.text[0] == y.text[0] && x.text[1] == y.text[1];
      EXPECT_FALSE(same) << "tiles " << a << " and " << b << " show the same characters";
    }
    EXPECT_NE(g.styles[boardCellTag(a)].foreground, g.styles[boardCellTag(a)].background) << "tile " << a;
  }
}

TEST_F(BoardTextStylesTest, DrawnCellsAndThePointerAreTold) {
  const SurfaceGrid& g = surfaceGrid();
  EXPECT_EQ(g.columns, BOARD_COLUMNS);
  EXPECT_EQ(g.rows, BOARD_ROWS);
  EXPECT_EQ(g.left, cellLeft(1));
  EXPECT_EQ(g.top, cellTop(1));
  for (int row = 0; row < BOARD_ROWS; ++row) {
    for (int column = 0; column < BOARD_COLUMNS; ++column) ASSERT_EQ(g.tags[row][column], boardCellTag(TILE_COVERED));
  }
  Minefield field{};
  cellOf(field.uncovered, 5, 7) = 1;
  cellOf(field.content, 5, 7) = 3;
  drawCell(field, false, 5, 7);
  EXPECT_EQ(g.tags[6][4], boardCellTag(TILE_DIGIT_1 + 2));
  drawPointer(field, false, 5, 7, true);
  EXPECT_TRUE(g.pointerAt(4, 6));
  drawPointer(field, false, 5, 7, false);
  EXPECT_EQ(g.pointerColumn, -1);
}

}  // namespace
}  // namespace minas
