/*
 * Checks the text form of the board, in which each cell is shown by two characters and a pair of
 * colours instead of pixels. Drawing a cell or the pointer also records a tag or a position in the
 * surface grid, and the tag selects a style with a plain and a pointed look. The tests compare
 * those looks with one another and with the tile pixels, then follow the grid through a few
 * drawing calls.
 */
#include "graphics/board_text_styles.h"

#include <gtest/gtest.h>

#include "graphics/board_palette.h"
#include "graphics/cell_drawing.h"
#include "graphics/pointer.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/present/render.h"
#include "platform/screen/surface_grid.h"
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

// Leaves the colours out on purpose: two looks that differ in colour alone count as the same here.
bool sameText(const GridLook& x, const GridLook& y) { return x.text[0] == y.text[0] && x.text[1] == y.text[1]; }

// By its characters alone, for a terminal without colours; under the
// pointer by its background too, which no cell has.
TEST_F(BoardTextStylesTest, EveryTileLooksUnlikeEveryOtherAndUnlikeItselfUnderThePointer) {
  const SurfaceGrid& g = surfaceGrid();
  for (int a = 0; a < TILE_COUNT; ++a) {
    const GridStyle& x = g.styles[boardCellTag(a)];
    for (int b = a + 1; b < TILE_COUNT; ++b) {
      const GridStyle& y = g.styles[boardCellTag(b)];
      EXPECT_FALSE(sameText(x.plain, y.plain)) << "tiles " << a << " and " << b << " show the same characters";
      EXPECT_FALSE(sameText(x.pointed, y.pointed)) << "tiles " << a << " and " << b << " under the pointer";
    }
    EXPECT_NE(x.plain.foreground, x.plain.background) << "tile " << a;
    EXPECT_NE(x.pointed.foreground, x.pointed.background) << "tile " << a;
    // Unlike the loop above, this one starts at 0 and includes the tile itself, because a pointed
    // background is compared with a plain one and the pair (a, b) says nothing about (b, a).
    for (int b = 0; b < TILE_COUNT; ++b) {
      EXPECT_NE(x.pointed.background, g.styles[boardCellTag(b)].plain.background)
          << "the pointer on tile " << a << " has the background of tile " << b;
    }
  }
  const GridStyle& covered = g.styles[boardCellTag(TILE_COVERED)];
  EXPECT_FALSE(sameText(covered.plain, covered.pointed)) << "reversed, a shade looks as it did";
}

// The digit's pixels are where its tile differs from the empty face; the
// text shows the digit in their colour.
TEST_F(BoardTextStylesTest, EachDigitIsInTheColourItsTileDrawsItIn) {
  const std::uint8_t* palette = boardPalette.bytes;
  for (int digit = 1; digit <= 8; ++digit) {
    const Tile& tile = TILE_SET[TILE_DIGIT_1 + digit - 1];
    int index = -1;
    for (int i = 0; i < CELL_SIZE * CELL_SIZE; ++i) {
      // Keeps the colour index of the last pixel that differs, which is enough as long as a digit
      // is drawn in a single colour.
      if (tile.pixels[i] != TILE_SET[TILE_EMPTY].pixels[i]) index = tile.pixels[i];
    }
    // Still -1 if the digit's tile equals the empty face; stopping here keeps the palette from
    // being read before its start.
    ASSERT_GE(index, 0) << "digit " << digit;
    const std::uint32_t rgb = static_cast<std::uint32_t>(expandIntensity(palette[3 * index])) << 16 |
                              static_cast<std::uint32_t>(expandIntensity(palette[3 * index + 1])) << 8 |
                              expandIntensity(palette[3 * index + 2]);
    EXPECT_EQ(surfaceGrid().styles[boardCellTag(TILE_DIGIT_1 + digit - 1)].plain.foreground, rgb) << "digit " << digit;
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
  // Tags are indexed row first and from 0, while cells count from 1 with the column first: cell
  // (5, 7) is tags[6][4], yet pointerAt(4, 6) takes the column first. Content 3 gives the tile two
  // after TILE_DIGIT_1.
  EXPECT_EQ(g.tags[6][4], boardCellTag(TILE_DIGIT_1 + 2));
  drawPointer(field, false, 5, 7, true);
  EXPECT_TRUE(g.pointerAt(4, 6));
  drawPointer(field, false, 5, 7, false);
  EXPECT_EQ(g.pointerColumn, -1);
}

}  // namespace
}  // namespace minas
