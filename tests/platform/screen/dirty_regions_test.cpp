/*
 * Checks the list of rectangles that says what has to be presented again. Regions begin whole;
 * takeDirtyRegions hands over the current marks and leaves the list empty, after which markRect
 * adds rectangles and markWhole replaces them all. Rectangles no further apart than the given
 * closeness become their common bounding box, which keeps the list short at the price of covering
 * some unchanged pixels.
 */
#include "platform/screen/dirty_regions.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace minas {
namespace {

// Taking once drops the initial whole state. Without that markRect would add no rectangles and the
// counts below would stay 0.
DirtyRegions clean() {
  DirtyRegions r;
  takeDirtyRegions(r);
  return r;
}

// Looks at the rectangles only, so it answers false for regions marked whole, whose list is empty.
bool covered(const DirtyRegions& r, int x, int y) {
  for (int i = 0; i < r.count; ++i) {
    if (r.rects[i].contains(x, y)) return true;
  }
  return false;
}

TEST(DirtyRegionsTest, StartsWholeAndTakingLeavesItClean) {
  DirtyRegions r;
  EXPECT_TRUE(r.whole) << "nothing has been sent yet";
  markRect(r, DirtyRect{1, 1, 2, 2}, 0);
  EXPECT_EQ(r.count, 0) << "a whole screen needs no rectangles";
  const DirtyRegions taken = takeDirtyRegions(r);
  EXPECT_TRUE(taken.whole);
  EXPECT_TRUE(r.empty());
  // Left equals right, and right is exclusive, so the rectangle has no columns despite its six
  // rows.
  markRect(r, DirtyRect{3, 3, 3, 9}, 0);
  EXPECT_TRUE(r.empty()) << "an empty rectangle marks nothing";
  markRect(r, DirtyRect{3, 3, 4, 4}, 0);
  markWhole(r);
  EXPECT_TRUE(r.whole);
  EXPECT_EQ(r.count, 0);
}

TEST(DirtyRegionsTest, CloseRectanglesMergeAndDistantOnesStayApart) {
  struct Case {
    const char* what;
    DirtyRect a, b;
    int closeness;
    int count;
  };
  // The closeness is inclusive: from right edge 10 to left edge 18 is a gap of 8 and merges, while
  // 19 leaves a gap of 9 and does not. With closeness 0, touching edges still merge.
  const Case cases[] = {
      {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, 1},
      {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, 0, 1},
      {"a gap within the closeness", {0, 0, 10, 10}, {18, 0, 20, 10}, 8, 1},
      {"a gap beyond it", {0, 0, 10, 10}, {19, 0, 20, 10}, 8, 2},
      {"diagonal, beyond it", {0, 0, 10, 10}, {30, 30, 40, 40}, 8, 2},
      {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, 0, 1},
  };
  for (const Case& c : cases) {
    DirtyRegions r = clean();
    markRect(r, c.a, c.closeness);
    markRect(r, c.b, c.closeness);
    ASSERT_EQ(r.count, c.count) << c.what;
    if (c.count == 1) {
      EXPECT_EQ(r.rects[0].left, std::min(c.a.left, c.b.left)) << c.what;
      EXPECT_EQ(r.rects[0].top, std::min(c.a.top, c.b.top)) << c.what;
      EXPECT_EQ(r.rects[0].right, std::max(c.a.right, c.b.right)) << c.what;
      EXPECT_EQ(r.rects[0].bottom, std::max(c.a.bottom, c.b.bottom)) << c.what;
    }
  }
}

TEST(DirtyRegionsTest, AMergeThatReachesAnotherRectangleTakesItIn) {
  DirtyRegions r = clean();
  markRect(r, DirtyRect{0, 0, 4, 4}, 2);
  markRect(r, DirtyRect{20, 0, 24, 4}, 2);
  ASSERT_EQ(r.count, 2);
  // The gap is 1 on each side, within the closeness of 2, while the first two were 16 apart.
  // Joining only one neighbour would leave two overlapping or close rectangles, so the grown box
  // has to be compared with the rest again.
  markRect(r, DirtyRect{5, 0, 19, 4}, 2);  // close to both
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.rects[0].left, 0);
  EXPECT_EQ(r.rects[0].right, 24);
}

TEST(DirtyRegionsTest, ManyScatteredMarksStayWithinTheListAndCoverEveryOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 600);
  for (int round = 0; round < 50; ++round) {
    DirtyRegions r = clean();
    std::vector<DirtyRect> marks;
    for (int i = 0; i < 40; ++i) {
      const int x = coordinate(random), y = coordinate(random);
      // Sizes follow from the position: 1 to 20 wide and 1 to 9 high, so no mark is empty.
      marks.push_back(DirtyRect{x, y, x + 1 + x % 20, y + 1 + y % 9});
      markRect(r, marks.back(), 8);
      // Checked after each mark, because the list has a fixed capacity that must hold at every
      // step and not just at the end.
      ASSERT_LE(r.count, DirtyRegions::MAX_RECTS);
    }
    for (const DirtyRect& m : marks) {
      for (int y = m.top; y < m.bottom; ++y) {
        for (int x = m.left; x < m.right; ++x) ASSERT_TRUE(covered(r, x, y)) << x << ", " << y;
      }
    }
    // Merged as they come close: no two left within the closeness.
    for (int i = 0; i < r.count; ++i) {
      for (int j = i + 1; j < r.count; ++j) {
        const DirtyRect& a = r.rects[i];
        const DirtyRect& b = r.rects[j];
        // The same inclusive rule as markRect with closeness 8: two rectangles are close only if
        // their gaps on both axes are at most 8.
        EXPECT_FALSE(a.left <= b.right + 8 && b.left <= a.right + 8 && a.top <= b.bottom + 8 && b.top <= a.bottom + 8);
      }
    }
  }
}

}  // namespace
}  // namespace minas
