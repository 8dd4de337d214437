/*
 * Checks placeWindow, which turns a screen area and optional frame borders into the window's
 * place, size and minimum size. Both tables compare exact numbers, then test that the window, with
 * its frame in the second, stays inside the area.
 */
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(WindowPlacementTest, LargestWholeMultipleOrOnASmallScreenTheLargest4To3SizeCentred) {
  // In 1280x1024 twice 640x480 fits and the 64 spare rows are halved, so y is 32. In 800x400
  // nothing whole fits: 400 rows allow 533 columns, which give 399 rows.
  const struct Case {
    int left, top, width, height;
    // The minimum is 320x240 unless the window itself is smaller, as in the area 300 wide.
    int x, y, w, h, minW, minH;
  } cases[] = {
      {0, 0, 1280, 1024, 0, 32, 1280, 960, 320, 240},
      {0, 0, 1920, 1080 - 40, 320, 40, 1280, 960, 320, 240},  // a panel below
      {0, 0, 640, 480, 0, 0, 640, 480, 320, 240},
      {0, 0, 320, 240, 0, 0, 320, 240, 320, 240},
      {0, 0, 800, 400, 133, 0, 533, 399, 320, 240},               // too low for 480
      {0, 24, 300, 500, 0, 161, 300, 225, 300, 225},              // narrower than the smallest
      {1920, 0, 1024, 768, 1920 + 192, 144, 640, 480, 320, 240},  // a second screen
  };
  for (const Case& c : cases) {
    const WindowPlacement p = placeWindow(c.left, c.top, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_EQ(p.minimumWidth, c.minW);
    EXPECT_EQ(p.minimumHeight, c.minH);
    EXPECT_LE(p.x + p.width, c.left + c.width) << "all of it on the screen";
    EXPECT_LE(p.y + p.height, c.top + c.height);
  }
}

TEST(WindowPlacementTest, TheFrameFitsTheAreaWithTheWindowInsideIt) {
  // Borders come off before the size is chosen: 1280 less 4 and 4 is 1272, too narrow for 1280, so
  // the window is 640x480 at x = 4 + (1272 - 640) / 2 = 320.
  const struct Case {
    int width, height;
    WindowBorders borders;
    int x, y, w, h;
  } cases[] = {
      {800, 450, {1, 20, 1, 1}, 114, 20, 572, 429},     // the title bar takes from the 450 rows
      {1280, 1024, {4, 24, 4, 4}, 320, 282, 640, 480},  // no room left for twice 640
      {1920, 1080, {0, 30, 0, 0}, 320, 75, 1280, 960},  // room for the whole multiple
  };
  for (const Case& c : cases) {
    const WindowPlacement p = placeWindow(0, 0, c.width, c.height, c.borders);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_GE(p.x - c.borders.left, 0) << "the frame on the screen";
    EXPECT_GE(p.y - c.borders.top, 0);
    EXPECT_LE(p.x + p.width + c.borders.right, c.width);
    EXPECT_LE(p.y + p.height + c.borders.bottom, c.height);
  }
}

}  // namespace
}  // namespace minas
