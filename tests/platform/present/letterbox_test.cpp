/*
 * Checks the placing of a 4:3 picture in a window and the way back from a window pixel to a
 * picture pixel. The box from letterboxIn is what pictureAt needs to map a position or reject it
 * as outside.
 */
#include "platform/present/letterbox.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(LetterboxTest, TheLargestCentredFourByThreeArea) {
  // In 1920 x 1080 the height limits: 1080 * 4 / 3 = 1440 wide, with 480 / 2 = 240 on the left. An
  // odd remainder rounds down, so 643 wide leaves 1 on the left and 2 on the right.
  struct Case {
    int w, h;
    Letterbox box;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
      {1000, 1000, {0, 125, 1000, 750}}, {643, 480, {1, 0, 640, 480}},   {320, 241, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const Letterbox b = letterboxIn(c.w, c.h);
    EXPECT_EQ(b.left, c.box.left) << c.w << " x " << c.h;
    EXPECT_EQ(b.top, c.box.top) << c.w << " x " << c.h;
    EXPECT_EQ(b.width, c.box.width) << c.w << " x " << c.h;
    EXPECT_EQ(b.height, c.box.height) << c.w << " x " << c.h;
  }
}

TEST(LetterboxTest, WindowPixelsMapToThePicturePixelShownThereAndNothingAround) {
  const Letterbox box = letterboxIn(1000, 1000);  // 1000 x 750 from y 125
  // At (500, 500) x is 500 * 640 / 1000 = 320 and y is (500 - 125) * 480 / 750 = 240.
  struct Case {
    int x, y;
    bool inside;
    int px, py;
  } cases[] = {
      {0, 124, false, 0, 0},    {0, 125, true, 0, 0},       {999, 874, true, 639, 479}, {999, 875, false, 0, 0},
      {1000, 500, false, 0, 0}, {500, 500, true, 320, 240}, {-1, 500, false, 0, 0},
  };
  for (const Case& c : cases) {
    int px = -1, py = -1;
    EXPECT_EQ(pictureAt(box, 640, 480, c.x, c.y, px, py), c.inside) << c.x << ", " << c.y;
    if (c.inside) {
      EXPECT_EQ(px, c.px) << c.x << ", " << c.y;
      EXPECT_EQ(py, c.py) << c.x << ", " << c.y;
    }
  }
}

// Every picture pixel gets a run of window pixels, in order, none skipped:
// a mouse can reach each cell, and a pixel's neighbours lie beside it.
TEST(LetterboxTest, EachPicturePixelCoversOneUnbrokenRunAtAnyScale) {
  for (const int area : {640, 700, 1280, 1366, 2000}) {
    for (const int picture : {400, 480, 640}) {
      // A smaller area has fewer pixels than the picture and would have to skip some.
      if (area < picture) continue;
      int last = -1;
      for (int offset = 0; offset < area; ++offset) {
        const int p = pictureCoordinate(offset, area, picture);
        ASSERT_TRUE(p == last || p == last + 1) << area << " / " << picture << " at " << offset;
        last = p;
      }
      // With steps of at most one, ending on the last pixel shows that none was left out.
      EXPECT_EQ(last, picture - 1) << area << " / " << picture;
    }
  }
}

}  // namespace
}  // namespace minas
