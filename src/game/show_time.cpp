/*
 * Blanks the clock's 66 by 7 pixel band in colour 0, then writes the time at the position and in
 * the colour the caller set beforehand.
 */
#include "game/show_time.h"

#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/time_text.h"

namespace minas {

void showTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  const int top = getMaxY() - CLOCK_ABOVE_BOTTOM;
  for (int y = top; y < top + CLOCK_BAND_HEIGHT; ++y) {
    for (int x = CLOCK_X; x < CLOCK_X + CLOCK_BAND_WIDTH; ++x) putPixel(x, y, 0);
  }
  outText(timeText(hours, minutes, seconds).view());
}

}  // namespace minas
