/*
 * Checks scaleRegions, which copies the marked parts of a frame into a window buffer, against a
 * plain per-pixel calculation done here. letterboxIn gives the 4:3 area inside the window; each
 * window pixel in that area takes the frame pixel at offset * frame size / area size, rounded
 * down. The first test redraws everything and expects the border colour around the area. The
 * second marks one random rectangle and expects nothing outside its image to be written or
 * reported.
 */
#include "platform/present/scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace minas {
namespace {

struct Size {
  int width, height;
};
// Whole multiples, a non-integer 4:3 size (rows of one and two), 2.5 times
// (rows of two and three), and windows wider or taller than 4:3.
const Size SIZES[] = {{640, 480},   {1280, 960}, {1920, 1440}, {1000, 750},
                      {1600, 1200}, {1001, 777}, {700, 900},   {333, 250}};

// A frame of distinct colours, so that any misplaced pixel shows.
std::unique_ptr<Frame> patterned(int height) {
  auto frame = std::make_unique<Frame>();
  frame->height = height;
  // The added 1 keeps entry 0 from being plain black, which the region test passes as its border
  // colour.
  for (int i = 0; i < FRAME_COLORS; ++i) frame->rgb[i] = 0x010203u * static_cast<std::uint32_t>(i) + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < frame->width; ++x)
      frame->index[y][x] = static_cast<std::uint16_t>((x * 7 + y * 13) % FRAME_COLORS);
  }
  return frame;
}

// The result only points into the vector, which must outlive it and keep its size. The last field
// is the row length in bytes: 640 pixels make 2560.
WindowPixels pixelsOf(std::vector<std::uint32_t>& v, const Size& s) {
  return WindowPixels{v.data(), s.width, s.height, static_cast<std::ptrdiff_t>(s.width) * 4};
}

DirtyRegions wholeRegions() {
  DirtyRegions r;
  markWhole(r);
  return r;
}

TEST(ScalingTest, AWholeFrameIsTheNearestNeighbourOfEveryWindowPixelWithBlackAround) {
  const std::uint32_t BLACK = 0xDEAD;
  for (const int height : {SURFACE_HEIGHT, TEXT_PIXEL_HEIGHT}) {
    const auto frame = patterned(height);
    for (const Size& s : SIZES) {
      std::vector<std::uint32_t> window(static_cast<std::size_t>(s.width) * s.height, 1);
      WindowRect changed[DirtyRegions::MAX_RECTS];
      ASSERT_EQ(scaleRegions(*frame, wholeRegions(), frame->rgb, BLACK, pixelsOf(window, s), changed), 1);
      EXPECT_EQ(changed[0].width, s.width);
      EXPECT_EQ(changed[0].height, s.height);
      const Letterbox area = letterboxIn(s.width, s.height);
      // Whole pixels cannot always give exact 4:3. In a 333x250 window, 333 * 3 is 999 and 250 * 4
      // is 1000, a difference of 1.
      EXPECT_LE(std::abs(area.width * 3 - area.height * 4), 4) << "4:3 within rounding";
      EXPECT_LE(area.width, s.width);
      EXPECT_LE(area.height, s.height);
      EXPECT_TRUE(area.width == s.width || area.height == s.height) << "as large as fits";
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          // Window coordinates relative to the area; they are negative in the left or top border.
          // A 700x900 window has a 700x525 area, so 375 of its rows are border.
          const int ax = x - area.left, ay = y - area.top;
          const bool inside = ax >= 0 && ax < area.width && ay >= 0 && ay < area.height;
          // Integer division picks the source pixel. With an area 1000 wide, offsets 0 to 4 give
          // columns 0, 0, 1, 1 and 2, the uneven repeats a non-integer scale needs.
          const std::uint32_t expected =
              inside ? frame->pixelRgb(ax * frame->width / area.width, ay * height / area.height) : BLACK;
          ASSERT_EQ(window[static_cast<std::size_t>(y) * s.width + x], expected)
              << s.width << "x" << s.height << " frame height " << height << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(ScalingTest, ARegionWritesExactlyTheWindowPixelsWhoseSourceLiesInIt) {
  // The fixed seed makes every run try the same rectangles, so a failure can be repeated.
  std::mt19937 random(3);
  for (const int height : {SURFACE_HEIGHT, TEXT_PIXEL_HEIGHT}) {
    const auto frame = patterned(height);
    for (const Size& s : SIZES) {
      const Letterbox area = letterboxIn(s.width, s.height);
      for (int round = 0; round < 6; ++round) {
        std::uniform_int_distribution<int> xs(0, frame->width - 1), ys(0, height - 1);
        const int left = xs(random), top = ys(random);
        // Right and bottom are exclusive. The sides are 1 to 40 pixels long before being cut at
        // the frame's edge, so the rectangle is never empty.
        const DirtyRect rect{left, top, std::min(frame->width, left + 1 + xs(random) % 40),
                             std::min(height, top + 1 + ys(random) % 40)};
        DirtyRegions regions;
        // New regions start out whole, and a whole screen takes no rectangles, so they have to be
        // emptied before marking.
        takeDirtyRegions(regions);
        markRect(regions, rect, 0);
        // A fill that shows up stray writes. The borders must keep it too, since a partial update
        // does not repaint them.
        const std::uint32_t UNTOUCHED = 0xFFFFFFFF;
        std::vector<std::uint32_t> window(static_cast<std::size_t>(s.width) * s.height, UNTOUCHED);
        WindowRect changed[DirtyRegions::MAX_RECTS];
        // Below 1x a thin region may show on no window pixel at all.
        const int count = scaleRegions(*frame, regions, frame->rgb, 0, pixelsOf(window, s), changed);
        ASSERT_LE(count, 1);
        // With nothing reported the empty rectangle holds no pixel, so the loop then demands that
        // no window pixel has its source in the region. In an area 333 wide the offsets 0 to 3
        // read columns 0, 1, 3 and 5, so a region of column 2 alone shows nowhere.
        const WindowRect w = count == 1 ? changed[0] : WindowRect{};
        for (int y = 0; y < s.height; ++y) {
          for (int x = 0; x < s.width; ++x) {
            const int ax = x - area.left, ay = y - area.top;
            const bool inArea = ax >= 0 && ax < area.width && ay >= 0 && ay < area.height;
            const int sx = inArea ? ax * frame->width / area.width : -1;
            const int sy = inArea ? ay * height / area.height : -1;
            const bool source = inArea && rect.contains(sx, sy);
            const bool inRect = x >= w.x && x < w.x + w.width && y >= w.y && y < w.y + w.height;
            // Equality works both ways: the reported rectangle may neither miss a changed pixel
            // nor take in an unchanged one.
            ASSERT_EQ(source, inRect) << s.width << "x" << s.height << " at " << x << ", " << y;
            const std::uint32_t value = window[static_cast<std::size_t>(y) * s.width + x];
            ASSERT_EQ(value, source ? frame->pixelRgb(sx, sy) : UNTOUCHED)
                << s.width << "x" << s.height << " at " << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace minas
