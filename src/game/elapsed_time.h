#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace minas {

struct ElapsedTime {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
};

// A time of day in whole seconds: the game's clock ignores hundredths.
struct ClockTime {
  std::uint16_t hours = 0;
  std::uint16_t minutes = 0;
  std::uint16_t seconds = 0;
};

inline ClockTime wholeSeconds(const TimeOfDay& t) { return ClockTime{t.hours, t.minutes, t.seconds}; }

// The time from `start` to `now`, two times of day. A `now` earlier in the
// day than `start` is taken as the next day's.
ElapsedTime computeElapsed(const ClockTime& start, const ClockTime& now);

// The whole time in seconds as a result stores it, in 16 bits. A game too
// long for them keeps the largest value (18:12:15) instead of wrapping to a
// short time that would score as a fast game.
std::uint16_t storedSeconds(const ElapsedTime& t);

}  // namespace minas
