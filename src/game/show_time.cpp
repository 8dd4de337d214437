#include "game/show_time.h"

#include "platform/number_to_text.h"
#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

// Room for the longest, "65535:65535:65535".
using TimeText = ShortString<3 * 5 + 2>;

// At least two digits, no sign: "05", "10", "123".
void appendField(TimeText& text, std::uint16_t value) {
  if (value < 10) text.append('0');
  const NumberText digits = numberToText(value);
  for (char c : digits.view()) text.append(c);
}

TimeText timeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  TimeText text;
  appendField(text, hours);
  text.append(':');
  appendField(text, minutes);
  text.append(':');
  appendField(text, seconds);
  return text;
}

}  // namespace

void showTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  const int top = getMaxY() - CLOCK_ABOVE_BOTTOM;
  for (int y = top; y < top + CLOCK_BAND_HEIGHT; ++y) {
    for (int x = CLOCK_X; x < CLOCK_X + CLOCK_BAND_WIDTH; ++x) putPixel(x, y, 0);
  }
  outText(timeText(hours, minutes, seconds).view());
}

void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  write(timeText(hours, minutes, seconds).view());
}

}  // namespace minas
