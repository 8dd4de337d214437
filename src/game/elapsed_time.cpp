#include "game/elapsed_time.h"

namespace minas {

namespace {

constexpr std::int32_t SECONDS_PER_DAY = 24 * 3600;

std::int32_t secondOfDay(const ClockTime& t) { return t.hours * 3600 + t.minutes * 60 + t.seconds; }

}  // namespace

ElapsedTime computeElapsed(const ClockTime& start, const ClockTime& now) {
  // The clock has always subtracted in 16 bits, where the seconds of a day
  // wrap past 65535 and the wraps cancel out. For games under 32768 s that
  // gives exactly what 32 bits give; past it the 16-bit difference turns
  // negative, so the difference is taken in 32 bits: a long game keeps its
  // true hours, minutes and seconds.
  std::int32_t d = secondOfDay(now) - secondOfDay(start);
  // The time of day went back: the game ran past midnight.
  if (d < 0) d += SECONDS_PER_DAY;
  const std::int32_t minutesTotal = d / 60;
  return ElapsedTime{static_cast<std::int16_t>(minutesTotal / 60), static_cast<std::int16_t>(minutesTotal % 60),
                     static_cast<std::int16_t>(d % 60)};
}

std::uint16_t storedSeconds(const ElapsedTime& t) {
  const std::int32_t total = t.hours * 3600 + t.minutes * 60 + t.seconds;
  if (total < 0) return 0;
  return static_cast<std::uint16_t>(total > UINT16_MAX ? UINT16_MAX : total);
}

}  // namespace minas
