#include "game/show_time.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/board_checks.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/time_text.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// Both forms of the time: the board's clock and the text of the best times.
class ShowTimeTest : public HeadlessTest {};

struct Case {
  std::uint16_t hours, minutes, seconds;
  const char* text;
};
const Case CASES[] = {
    {0, 0, 5, "00:00:05"}, {0, 10, 0, "00:10:00"},   {100, 0, 0, "100:00:00"},
    {1, 2, 3, "01:02:03"}, {23, 59, 59, "23:59:59"}, {65535, 65535, 65535, "65535:65535:65535"},
};

TEST_F(ShowTimeTest, TextFormWritesAtTheCursorInTheCurrentColour) {
  for (const Case& c : CASES) {
    clearScreen();
    gotoXY(30, 12);
    setTextColor(11);
    showTimeText(c.hours, c.minutes, c.seconds);
    const std::string text = c.text;
    expectText(30, 12, text, 11);
    // No line end: the cursor stands right after the seconds.
    EXPECT_EQ(textScreen().cursorColumn, 30 + static_cast<int>(text.size())) << text;
    EXPECT_EQ(textScreen().cursorRow, 12) << text;
  }
}

TEST_F(ShowTimeTest, GraphicsFormClearsTheClockAreaAndDrawsAtThePosition) {
  openGraphics("SVGA256", 2);
  for (const Case& c : CASES) {
    // Paint around and over the clock area, so the clearing shows.
    for (int y = 440; y < 470; ++y) {
      for (int x = 0; x < 200; ++x) putPixel(x, y, 9);
    }
    moveTo(0, getMaxY() - 30);
    setColor(6);
    showTime(c.hours, c.minutes, c.seconds);
    const std::string text = c.text;
    EXPECT_EQ(surfaceText(0, 449, static_cast<int>(text.size()), 6), text);
    EXPECT_EQ(graphicsSurface().positionX, 8 * static_cast<int>(text.size()));
    const Surface& s = graphicsSurface();
    // Cleared: x 0 to 65, y 449 to 455, whatever was not drawn over.
    for (int y = 440; y < 470; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool inArea = x <= 65 && y >= 449 && y <= 455;
        const bool inText = x < 8 * static_cast<int>(text.size()) && y >= 449 && y <= 456;
        if (inText && s.pixel(x, y) == 6) continue;
        ASSERT_EQ(s.pixel(x, y), inArea ? 0 : 9) << text << " at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(ShowTimeTest, ClearedAreaDoesNotFollowThePosition) {
  openGraphics("SVGA256", 2);
  putPixel(10, 452, 9);
  moveTo(300, 100);
  setColor(6);
  showTime(0, 0, 7);
  EXPECT_EQ(graphicsSurface().pixel(10, 452), 0);
  EXPECT_EQ(surfaceText(300, 100, 8, 6), "00:00:07");
}

}  // namespace
}  // namespace minas
