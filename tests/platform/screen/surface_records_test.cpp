// What the surface records for a display that shows it as text: the grid's
// tags and pointer, and the texts drawn with the 8 x 8 font.
#include <gtest/gtest.h>

#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"

namespace minas {
namespace {

// Each test starts on a newly opened surface with a 35 by 22 grid, so columns run from 0 to 34 and
// column 35 is already outside.
class SurfaceRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openGraphics("SVGA256", 2);
    defineSurfaceGrid(39, 55, 16, 16, 35, 22);
    // Defining the grid may leave marks of its own; they are taken away here so that a test sees
    // only the changes it makes.
    takeDirtyRegions(surfaceGrid().dirty);
  }
};

TEST_F(SurfaceRecordsTest, TagsAndThePointerMarkTheirCells) {
  SurfaceGrid& g = surfaceGrid();
  setGridTag(3, 4, 7);
  setGridTag(3, 4, 7);
  setGridTag(35, 0, 7);         // outside
  setGridTag(0, 0, GRID_TAGS);  // no such tag
  // The setters take column then row, while the array is indexed row first: cell (3, 4) is
  // tags[4][3].
  EXPECT_EQ(g.tags[4][3], 7);
  EXPECT_EQ(g.tags[0][0], GRID_NOTHING);
  DirtyRegions changed = takeDirtyRegions(g.dirty);
  ASSERT_EQ(changed.count, 1);
  EXPECT_TRUE(changed.rects[0].contains(3, 4));
  EXPECT_EQ(changed.rects[0].width() * changed.rects[0].height(), 1);

  setGridPointer(10, 10);
  setGridPointer(20, 10);
  EXPECT_TRUE(g.pointerAt(20, 10));
  changed = takeDirtyRegions(g.dirty);
  // The two cells may come back in any order, so every rectangle is searched for both.
  bool left = false, right = false;
  for (int i = 0; i < changed.count; ++i) {
    left = left || changed.rects[i].contains(10, 10);
    right = right || changed.rects[i].contains(20, 10);
  }
  EXPECT_TRUE(left && right) << "the cell it left and the one it is on";
  setGridPointer(-1, -1);
  EXPECT_FALSE(g.has(g.pointerColumn, g.pointerRow));
}

TEST_F(SurfaceRecordsTest, OpeningTheSurfaceForgetsTagsAndTexts) {
  setGridTag(1, 1, 5);
  setGridPointer(1, 1);
  outTextXY(0, 0, "abc");
  openGraphics("SVGA256", 2);
  EXPECT_EQ(surfaceGrid().tags[1][1], GRID_NOTHING);
  EXPECT_EQ(surfaceGrid().pointerColumn, -1);
  EXPECT_EQ(surfaceTexts().count, 0);
}

TEST_F(SurfaceRecordsTest, ATextDrawnOverAnotherReplacesIt) {
  setColor(15);
  // The first text is 26 characters, 208 pixels wide, and ends well before "credit" at 430. The
  // shorter one written at the same spot removes its whole record and is added at the end, which
  // is why "credit" moves to index 0.
  outTextXY(0, 0, "Minas: 10   (te has pasao)");
  outTextXY(430, 0, "credit");
  setColor(14);
  outTextXY(0, 0, "Minas: 9");
  moveTo(0, 449);
  outText("00:00:01");
  const SurfaceTexts& t = surfaceTexts();
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t.texts[0].text.view(), "credit");
  EXPECT_EQ(t.texts[1].text.view(), "Minas: 9");
  EXPECT_EQ(t.texts[1].color, 14);
  EXPECT_EQ(t.texts[2].x, 0);
  EXPECT_EQ(t.texts[2].y, 449);
}

TEST_F(SurfaceRecordsTest, ATextPaintedOverNoLongerStands) {
  setColor(15);
  outTextXY(100, 100, "M");
  const SurfaceText& text = surfaceTexts().texts[0];
  EXPECT_TRUE(textStands(graphicsSurface(), text));
  // These 8 by 8 pixels are the whole cell of the one letter, so nothing drawn in colour 15 is
  // left there.
  for (int y = 100; y < 108; ++y) {
    for (int x = 100; x < 108; ++x) putPixel(x, y, 0);
  }
  EXPECT_FALSE(textStands(graphicsSurface(), text));
}

}  // namespace
}  // namespace minas
