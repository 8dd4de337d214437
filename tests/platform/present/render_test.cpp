/*
 * Checks the colours of the finished picture, where text, cursor, graphics surface and palette
 * come together. Apart from the direct check of expandIntensity, the tests draw through the screen
 * calls and read pixels back from screen.picture(). Glyph shapes are taken from FONT_8X16 itself.
 */
#include "platform/present/render.h"

#include "platform/console/screen_calls.h"
#include "platform/screen/fonts/fonts.h"
#include "platform/screen/text_screen.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class RenderTest : public HeadlessTest {};

TEST_F(RenderTest, PaletteIntensitiesExpandExactly) {
  // Each result is six * 255 / 63 rounded to nearest: 48 gives 194.3, so 194, where shifting and
  // repeating the top bits would give 195.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {31, 125}, {32, 130}, {48, 194}, {62, 251}, {63, 255}};
  for (const auto& [six, eight] : cases) EXPECT_EQ(expandIntensity(static_cast<std::uint8_t>(six)), eight) << six;
}

TEST_F(RenderTest, TextScreenIs640x400WithGlyphsInTheirColours) {
  gotoXY(3, 2);
  setTextColor(14);
  writeChar('A');
  const Frame& f = screen.picture();
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 400);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Bit 7 is the leftmost pixel. Cell (3, 2) is 1-based, so its corner is at pixel (16, 16).
      const bool ink = FONT_8X16['A'][row] & (0x80 >> col);
      EXPECT_EQ(f.pixelRgb(16 + col, 16 + row), ink ? 0xFFFF55u : 0x000000u) << col << "," << row;
    }
  }
}

TEST_F(RenderTest, CursorShowsOnlyWhenItsShapeIsVisible) {
  gotoXY(10, 5);
  setTextColor(7);
  setCursorShape(6, 7);  // the underline: scan lines 6 and 7, the cell's bottom quarter
  const int x = 9 * 8, y = 4 * 16;
  EXPECT_EQ(screen.picture().pixelRgb(x + 3, y + 15), 0xAAAAAAu);
  EXPECT_EQ(screen.picture().pixelRgb(x + 3, y + 12), 0xAAAAAAu);
  EXPECT_EQ(screen.picture().pixelRgb(x + 3, y + 11), 0x000000u);
  // Bit 5 of the start line switches the cursor off, as on VGA hardware.
  setCursorShape(0x20, 0);
  EXPECT_EQ(screen.picture().pixelRgb(x + 3, y + 15), 0x000000u);
}

TEST_F(RenderTest, ConsoleTextShowsOverTheOpenSurfaceStrokesOnly) {
  openGraphics("SVGA256", 2);
  std::uint8_t grey[3] = {48, 48, 48};
  loadPalette(2, 1, grey);
  // Paints the cell of column 34 grey, (34 - 1) * 8 = 264 to 271, so that pixels between the
  // strokes must show the surface.
  for (int y = 0; y < 16; ++y) {
    for (int x = 264; x < 272; ++x) putPixel(x, y, 2);
  }
  gotoXY(34, 1);
  setTextColor(12);
  write("C");
  const Frame& f = screen.picture();
  EXPECT_EQ(f.height, 480);
  int ink = 0;
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 8; ++col) {
      const bool stroke = FONT_8X16['C'][row] & (0x80 >> col);
      EXPECT_EQ(f.pixelRgb(264 + col, row), stroke ? 0xFF5555u : 0xC2C2C2u) << col << "," << row;
      ink += stroke;
    }
  }
  // Without ink the loop would pass on a blank glyph, proving nothing about strokes.
  EXPECT_GT(ink, 10);
  EXPECT_EQ(graphicsSurface().pixel(264 + 3, 8), 2) << "the text is not part of the surface";
}

TEST_F(RenderTest, SurfaceIndicesGoThroughThePalette) {
  openGraphics("SVGA256", 2);
  // Two red, green, blue triples of 0 to 63, for indices 200 and 201; 31 expands to 125, the 0x7D
  // expected below.
  std::uint8_t entries[6] = {63, 0, 0, 0, 31, 31};
  loadPalette(200, 2, entries);
  putPixel(0, 0, 200);
  putPixel(639, 479, 201);
  putPixel(5, 5, 17);  // never loaded: black
  const Frame& f = screen.picture();
  EXPECT_EQ(f.pixelRgb(0, 0), 0xFF0000u);
  EXPECT_EQ(f.pixelRgb(639, 479), 0x007D7Du);
  EXPECT_EQ(f.pixelRgb(5, 5), 0x000000u);
}

}  // namespace
}  // namespace minas
