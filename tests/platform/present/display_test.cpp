#include "platform/present/display.h"

#include <gtest/gtest.h>

#include "platform/console/display_in_use.h"
#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/awaited_text.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// A forgotten setDisplay is the program's mistake: it ends there, saying so,
// instead of waiting on a display nobody can see.
TEST(DisplayDeathTest, UseWithoutADisplayAborts) {
  setDisplay(nullptr);
  EXPECT_DEATH(display(), "no display was set");
  EXPECT_DEATH(readKey(), "no display was set");
}

// Each test starts from the screens and the input as the program starts
// with them, whatever the test before left.
class FreshDisplayTest : public HeadlessTest {};

TEST_F(FreshDisplayTest, AnInstallKeepsNothingOfTheScreensBefore) {
  defineSurfaceGrid(10, 10, 16, 16, 4, 3);
  setGridTag(1, 1, 5);
  recordSurfaceText(surfaceTexts(), 0, 0, 9, "x");
  awaitedTextRecord().awaited = AwaitedText::NUMBER;
  describeScreen("before");
  followArea(PictureArea{1, 2, 3, 4});
  keyQueue().push('3', '3');
  EXPECT_EQ(keyQueue().pop(), '3');
  keyQueue().push('b');
  mouseMoved(mouseQueue(), graphicsSurface().open, 5, 5);
  screen.install();
  EXPECT_EQ(surfaceGrid().columns, 0);
  EXPECT_EQ(surfaceGrid().tags[1][1], 0);
  EXPECT_EQ(surfaceTexts().count, 0);
  EXPECT_EQ(awaitedText(), AwaitedText::NONE);
  EXPECT_EQ(awaitedLines(), 0u);
  EXPECT_EQ(screenDescription(), "");
  EXPECT_EQ(describedScreens(), 0u);
  EXPECT_EQ(followedArea(), PictureArea{});
  EXPECT_TRUE(keyQueue().empty());
  EXPECT_EQ(keyQueue().lastRowDigit, 0) << "nor the row digit of the last key popped";
  EXPECT_TRUE(mouseQueue().empty());
}

}  // namespace
}  // namespace minas
