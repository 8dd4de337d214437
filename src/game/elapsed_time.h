// The time a game took, as hours, minutes and seconds of the steady
// clock, and as the seconds a result stores.
#pragma once

#include <cstdint>

namespace minas {

struct ElapsedTime {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
};

// The time from `startSecond` to `nowSecond`, two whole seconds of the
// steady clock (platform/system/clock.h): a change of the time of day during a
// game changes nothing. An end before the start counts as no time.
ElapsedTime computeElapsed(std::int64_t startSecond, std::int64_t nowSecond);

// The whole time in seconds as a result stores it, in 16 bits. A game too
// long for them keeps the largest value (18:12:15) instead of wrapping to a
// short time that would score as a fast game.
std::uint16_t storedSeconds(const ElapsedTime& t);

}  // namespace minas
