/*
 * Builds the time field by field in a fixed-size string, which showTimeText passes to the text
 * screen. Fields are not limited to clock values: 75 seconds show as "75".
 */
#include "platform/screen/time_text.h"

#include "platform/screen/text_screen.h"
#include "platform/text/number_to_text.h"

namespace minas {

namespace {

// At least two digits, no sign: "05", "10", "123".
void appendField(TimeText& text, std::uint16_t value) {
  // 7 becomes "07" and 0 becomes "00".
  if (value < 10) text.append('0');
  const NumberText digits = numberToText(value);
  for (char c : digits.view()) text.append(c);
}

}  // namespace

TimeText timeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  TimeText text;
  appendField(text, hours);
  text.append(':');
  appendField(text, minutes);
  text.append(':');
  appendField(text, seconds);
  return text;
}

void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  write(timeText(hours, minutes, seconds).view());
}

}  // namespace minas
