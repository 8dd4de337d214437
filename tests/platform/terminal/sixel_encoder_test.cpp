/*
 * Checks a sixel encoder by a round trip: a picture of palette indices is encoded, the output is
 * decoded again, and each pixel is compared with the palette colour it came from. The last test
 * looks at the output text instead, because decoded pixels can't show whether runs were
 * compressed.
 */
#include "platform/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/sixel_decoder.h"

namespace minas {
namespace {

// A picture that uses 256 colours, the text colours among them, in a
// pattern without runs, and runs of one colour besides.
struct TestPicture {
  static constexpr int W = 67, H = 31;
  std::uint16_t pixels[H][W];
  std::uint32_t rgb[FRAME_COLORS];

  TestPicture() {
    for (int i = 0; i < FRAME_COLORS; ++i) rgb[i] = static_cast<std::uint32_t>(i * 0x010305 * 7) & 0xFFFFFF;
    std::srand(7);
    for (int y = 0; y < H; ++y) {
      // The first 12 rows, two sixel bands of six, are noise over indices 16 to 271; the rows
      // below are stripes 9 pixels wide with indices 0 to 7.
      for (int x = 0; x < W; ++x) pixels[y][x] = static_cast<std::uint16_t>(y < 12 ? 16 + std::rand() % 256 : x / 9);
    }
  }
  IndexedPicture picture() const { return IndexedPicture{&pixels[0][0], W, H, W, rgb}; }
};

// Sixel gives each channel in percent: within 2 of 255.
bool close(std::uint32_t a, std::uint32_t b) {
  // Each channel is compared on its own. A percent is 2.55 steps, so 100 goes out as 39 percent
  // and comes back as 99.
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 2) return false;
  }
  return true;
}

TEST(SixelEncoderTest, AnAreaDecodesToItsPixels) {
  const TestPicture source;
  SixelEncoder encoder;
  // Besides the whole picture: a single pixel, an area 13 rows high whose last band holds one row,
  // and one at the right and bottom edges.
  const DirtyRect areas[] = {{0, 0, TestPicture::W, TestPicture::H}, {5, 3, 6, 4}, {10, 7, 50, 20}, {60, 25, 67, 31}};
  for (const DirtyRect& area : areas) {
    SCOPED_TRACE(testing::Message() << area.left << "," << area.top << " " << area.width() << "x" << area.height());
    std::string out;
    encoder.encode(source.picture(), area, out);
    const DecodedSixel image = decodeSixel(out);
    ASSERT_TRUE(image.valid);
    ASSERT_EQ(image.width, area.width());
    ASSERT_EQ(image.height, area.height());
    for (int y = 0; y < area.height(); ++y) {
      for (int x = 0; x < area.width(); ++x) {
        ASSERT_TRUE(close(image.at(x, y), source.rgb[source.pixels[area.top + y][area.left + x]]))
            << "pixel " << x << "," << y;
      }
    }
  }
}

// A repeated colour has an exact equal elsewhere in the palette, so the nearest defined colour
// still passes the tight tolerance.
TEST(SixelEncoderTest, ColoursBeyondTheRegistersTakeTheNearestDefined) {
  TestPicture source;
  // The text colours repeat palette colours, as the PC's 16 often do.
  for (int i = 0; i < 16; ++i) source.rgb[TEXT_COLOR_BASE + i] = source.rgb[i * 3];
  for (int y = 0; y < TestPicture::H; ++y) {
    for (int x = 0; x < TestPicture::W; ++x)
      source.pixels[y][x] = static_cast<std::uint16_t>((y * TestPicture::W + x) % FRAME_COLORS);
  }
  std::string out;
  SixelEncoder().encode(source.picture(), DirtyRect{0, 0, TestPicture::W, TestPicture::H}, out);
  const DecodedSixel image = decodeSixel(out);
  ASSERT_TRUE(image.valid);
  for (int y = 0; y < TestPicture::H; ++y) {
    for (int x = 0; x < TestPicture::W; ++x) {
      ASSERT_TRUE(close(image.at(x, y), source.rgb[source.pixels[y][x]])) << "pixel " << x << "," << y;
    }
  }
}

TEST(SixelEncoderTest, OneColourIsShortWithRepeats) {
  TestPicture source;
  for (auto& row : source.pixels) {
    for (std::uint16_t& p : row) p = 3;
  }
  std::string out;
  SixelEncoder().encode(source.picture(), DirtyRect{0, 0, TestPicture::W, 12}, out);
  // The area is two bands; one band of 67 characters written out would already pass the limit. `~`
  // sets all six pixels of a column.
  EXPECT_LT(out.size(), 60u) << out;
  EXPECT_NE(out.find("!67~"), std::string::npos);
}

}  // namespace
}  // namespace minas
