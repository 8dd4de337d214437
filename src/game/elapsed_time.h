#pragma once

#include <cstdint>

namespace minas {

struct ElapsedTime {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
};

// The time from `start` to `now`, two times of day in whole seconds.
ElapsedTime computeElapsed(std::uint16_t startHours, std::uint16_t startMinutes, std::uint16_t startSeconds,
                           std::uint16_t nowHours, std::uint16_t nowMinutes, std::uint16_t nowSeconds);

}  // namespace minas
