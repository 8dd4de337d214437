/*
 * Formats times as colon-separated digits or as Spanish words, and writes the digit form on the
 * text screen. Both forms build a fixed-size string by appending parts in order from hours to
 * seconds. The digit form takes its fields as given, without carrying, so 75 minutes shows as 75.
 */
#include "platform/screen/time_text.h"

#include "platform/screen/text_screen.h"
#include "platform/text/number_to_text.h"

namespace minas {

namespace {

// At least two digits, no sign: "05", "10", "123".
void appendField(TimeText& text, std::uint16_t value) {
  if (value < 10) text.append('0');
  const NumberText digits = numberToText(value);
  for (char c : digits.view()) text.append(c);
}

void appendPart(TimeWords& words, unsigned value, std::string_view one, std::string_view many) {
  // The space goes before a part, not after, so the text neither starts nor ends with one.
  if (words.length > 0) words.append(' ');
  // The digits are held here: a view of a temporary would outlive it.
  const NumberText digits = numberToText(static_cast<std::int32_t>(value));
  for (char c : digits.view()) words.append(c);
  words.append(' ');
  for (char c : value == 1 ? one : many) words.append(c);
}

}  // namespace

TimeWords timeWords(std::uint16_t totalSeconds) {
  TimeWords words;
  // 3605 seconds give 1, 0 and 5, which read "1 hora 5 segundos" as the empty minutes are left
  // out.
  const unsigned hours = totalSeconds / 3600u, minutes = totalSeconds / 60u % 60u, seconds = totalSeconds % 60u;
  if (hours > 0) appendPart(words, hours, "hora", "horas");
  if (minutes > 0) appendPart(words, minutes, "minuto", "minutos");
  // Without the test for a zero total, a time of 0 would give an empty text.
  if (seconds > 0 || totalSeconds == 0) appendPart(words, seconds, "segundo", "segundos");
  return words;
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

void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  // The temporary text lives until the full expression ends, so its view stays valid while write
  // runs.
  write(timeText(hours, minutes, seconds).view());
}

}  // namespace minas
