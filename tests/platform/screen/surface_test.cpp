/*
 * Drives the graphics calls (pixels, text, palette, opening and closing) and reads the results
 * straight from the one surface they share. Each test starts with that surface freshly opened, so
 * all pixels are 0 until it draws. The later tests look at the dirty regions the same calls leave
 * behind: they first take what is pending, then draw, then inspect what was marked.
 */
#include "platform/screen/surface.h"

#include <cstring>

#include "platform/console/screen_calls.h"
#include "platform/screen/fonts/fonts.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class SurfaceTest : public HeadlessTest {
 protected:
  void SetUp() override {
    // This override hides the base class's SetUp, so that has to be called explicitly, before
    // graphics is opened.
    HeadlessTest::SetUp();
    openGraphics("SVGA256", 2);
  }
  // Scans the whole surface, so a test can show that nothing beyond the expected pixels was
  // touched.
  static int countPixels(int color) {
    int n = 0;
    for (const auto& row : graphicsSurface().pixels) {
      for (std::uint8_t p : row) n += p == color;
    }
    return n;
  }
};

TEST_F(SurfaceTest, OpensAt640x480AllZero) {
  // Gives the reopened surface something to forget: a pixel that survived would make the count of
  // zeros one short.
  putPixel(5, 5, 9);
  closeGraphics();
  openGraphics("SVGA256", 2);
  EXPECT_TRUE(graphicsSurface().open);
  EXPECT_EQ(getMaxX(), 639);
  EXPECT_EQ(getMaxY(), 479);
  EXPECT_EQ(countPixels(0), 640 * 480);
}

TEST_F(SurfaceTest, PixelsOffTheSurfaceAreIgnored) {
  // Unchecked, (640, 0) would land on the first pixel of row 1; the count over the whole surface
  // would reveal such a stray write.
  const int off[][2] = {{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {-100, -100}, {100000, 5}};
  for (const auto& p : off) putPixel(p[0], p[1], 7);
  EXPECT_EQ(countPixels(0), 640 * 480);
  putPixel(639, 479, 7);
  putPixel(0, 0, 7);
  EXPECT_EQ(graphicsSurface().pixel(639, 479), 7);
  EXPECT_EQ(countPixels(7), 2);
}

TEST_F(SurfaceTest, TextSetsOnlyGlyphPixels) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) putPixel(100 + x, 50 + y, 2);
  }
  setColor(5);
  outTextXY(100, 50, "A:");
  int glyph = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The font is indexed by character code, 0x41 for A and 0x3A for the colon, with one byte a
      // row and the leftmost pixel in the top bit. At x = 9 the mask is 0x80 >> 1, the second
      // pixel of the colon.
      const unsigned char bits = FONT_8X8[x < 8 ? 0x41 : 0x3A][y];
      const bool set = bits & (0x80 >> (x % 8));
      EXPECT_EQ(graphicsSurface().pixel(100 + x, 50 + y), set ? 5 : 2) << x << "," << y;
      glyph += set;
    }
  }
  // Without this, a font of empty glyphs would pass the loop above.
  EXPECT_GT(glyph, 10);
  EXPECT_EQ(countPixels(5), glyph) << "nothing outside the two cells";
}

TEST_F(SurfaceTest, OutTextAdvancesByTheTextsWidth) {
  moveTo(10, 20);
  setColor(3);
  outText("12");
  EXPECT_EQ(graphicsSurface().positionX, 26);
  EXPECT_EQ(graphicsSurface().positionY, 20);
  outText(":");
  EXPECT_EQ(graphicsSurface().positionX, 34);
  // A copy, because reopening clears the surface it is compared with.
  Surface expected = graphicsSurface();
  openGraphics("SVGA256", 2);
  setColor(3);
  outTextXY(10, 20, "12:");
  EXPECT_EQ(std::memcmp(expected.pixels, graphicsSurface().pixels, sizeof expected.pixels), 0);
}

TEST_F(SurfaceTest, LoadPaletteSetsTheGivenEntriesOnly) {
  std::uint8_t table[6] = {1, 2, 3, 63, 62, 61};
  // Gives entry 255 the values 63, 62, 61, which the next call must replace with 1, 2, 3.
  loadPalette(254, 2, table);
  loadPalette(255, 5, table);  // runs off the end: only entry 255 is set
  EXPECT_EQ(graphicsSurface().palette[254][2], 3);
  EXPECT_EQ(graphicsSurface().palette[255][0], 1);
  EXPECT_EQ(graphicsSurface().palette[253][0], 0);
}

TEST_F(SurfaceTest, RewritingAPixelWithItsValueChangesNothing) {
  putPixel(1, 1, 4);
  takeDirtyRegions(graphicsSurface().dirty);
  putPixel(1, 1, 4);
  putPixel(2, 2, 0);
  EXPECT_TRUE(graphicsSurface().dirty.empty());
  putPixel(2, 2, 1);
  const DirtyRegions& d = graphicsSurface().dirty;
  ASSERT_FALSE(d.whole);
  ASSERT_EQ(d.count, 1);
  EXPECT_EQ(d.rects[0].left, 2);
  EXPECT_EQ(d.rects[0].top, 2);
  // Right and bottom are exclusive: the single pixel (2, 2) is the box from 2 to 3.
  EXPECT_EQ(d.rects[0].right, 3);
  EXPECT_EQ(d.rects[0].bottom, 3);
}

TEST_F(SurfaceTest, AShapeIsMarkedAsItsBoxAndDistantShapesApart) {
  takeDirtyRegions(graphicsSurface().dirty);
  for (int y = 100; y < 116; ++y) {
    for (int x = 200; x < 216; ++x) putPixel(x, y, 5);
  }
  putPixel(600, 10, 5);
  const DirtyRegions& d = graphicsSurface().dirty;
  ASSERT_EQ(d.count, 2);
  EXPECT_EQ(d.rects[0].left, 200);
  EXPECT_EQ(d.rects[0].top, 100);
  EXPECT_EQ(d.rects[0].right, 216);
  EXPECT_EQ(d.rects[0].bottom, 116);
  EXPECT_TRUE(d.rects[1].contains(600, 10));
  EXPECT_EQ(d.rects[1].width() * d.rects[1].height(), 1);
}

TEST_F(SurfaceTest, OpeningClosingAndNewColoursMarkTheWholeSurface) {
  const std::pair<const char*, void (*)()> cases[] = {
      {"open", [] { openGraphics("SVGA256", 2); }},
      {"close", [] { closeGraphics(); }},
      {"palette",
       [] {
         const std::uint8_t red[3] = {63, 0, 0};
         loadPalette(7, 1, red);
       }},
  };
  for (const auto& [what, change] : cases) {
    // Emptied on every round, or the mark left by one change would let the next one pass.
    takeDirtyRegions(graphicsSurface().dirty);
    change();
    EXPECT_TRUE(graphicsSurface().dirty.whole) << what;
  }
}

}  // namespace
}  // namespace minas
