/*
 * Checks the colours and the blank surface that startGraphics leaves behind. The expected entries
 * stand in a table here, and expectBoardPalette holds the surface's palette against it after a
 * first start, over a palette loaded earlier, and after restarts. The last test follows some
 * colours on into the rendered picture.
 */
#include "graphics/board_palette.h"

#include <gtest/gtest.h>

#include "graphics/start_graphics.h"
#include "platform/console/screen_calls.h"
#include "platform/present/render.h"
#include "platform/screen/surface.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class BoardPaletteTest : public HeadlessTest {};

struct Rgb {
  int red, green, blue;
};
// In palette index order, each channel from 0 to 63. Entries past the table are expected to be
// black.
const Rgb BOARD_COLORS[BOARD_COLOR_COUNT] = {
    {0, 0, 0},  {32, 32, 32}, {48, 48, 48}, {63, 63, 63}, {31, 0, 0},  {63, 0, 0},
    {0, 0, 63}, {0, 31, 0},   {0, 0, 31},   {0, 31, 31},  {31, 0, 31},
};

void expectBoardPalette() {
  const Surface& s = graphicsSurface();
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    const Rgb expected = i < BOARD_COLOR_COUNT ? BOARD_COLORS[i] : Rgb{0, 0, 0};
    EXPECT_EQ(s.palette[i][0], expected.red) << "entry " << i;
    EXPECT_EQ(s.palette[i][1], expected.green) << "entry " << i;
    EXPECT_EQ(s.palette[i][2], expected.blue) << "entry " << i;
  }
}

TEST_F(BoardPaletteTest, StartOpensABlankSurfaceWithTheBoardColours) {
  gotoXY(10, 10);
  write("menu text");
  // Whatever an earlier user left in the palette is replaced whole.
  std::uint8_t leftOver[PALETTE_BYTES];
  // No board colour has a channel of 40, so an entry that startGraphics left in place would show
  // up.
  for (int i = 0; i < PALETTE_BYTES; ++i) leftOver[i] = 40;
  loadPalette(0, PALETTE_SIZE, leftOver);

  startGraphics();
  const Surface& s = graphicsSurface();
  EXPECT_TRUE(s.open);
  expectBoardPalette();
  EXPECT_EQ(rowString(10, 10, 18), "         ");  // the console was cleared
  for (int y = 0; y < SURFACE_HEIGHT; ++y) {
    for (int x = 0; x < SURFACE_WIDTH; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << ", " << y;
  }
}

TEST_F(BoardPaletteTest, EveryLaterGameGetsTheSameColours) {
  startGraphics();
  // A mark from the first game, which must be gone after closing and starting again.
  putPixel(100, 100, 5);
  closeGraphics();
  startGraphics();
  expectBoardPalette();
  EXPECT_EQ(graphicsSurface().pixel(100, 100), 0);
  closeGraphics();
  startGraphics();
  expectBoardPalette();
}

TEST_F(BoardPaletteTest, ColoursShowInThePictureAndIndicesAbove10AreBlack) {
  startGraphics();
  putPixel(1, 1, COLOR_DARK_CYAN);
  putPixel(2, 1, COLOR_GREY);
  putPixel(3, 1, 11);
  putPixel(4, 1, 200);
  // Channels widen from 6 to 8 bits in the picture: 31 becomes 125 (0x7D) and 32 becomes 130
  // (0x82). Index 11 is the first one past the board's colours.
  const Frame& frame = screen.picture();
  EXPECT_EQ(frame.pixelRgb(1, 1), 0x007D7Du);  // 31 of 63
  EXPECT_EQ(frame.pixelRgb(2, 1), 0x828282u);  // 32 of 63
  EXPECT_EQ(frame.pixelRgb(3, 1), 0x000000u);
  EXPECT_EQ(frame.pixelRgb(4, 1), 0x000000u);
}

}  // namespace
}  // namespace minas
