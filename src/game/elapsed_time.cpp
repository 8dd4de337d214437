#include "game/elapsed_time.h"

#include <algorithm>

namespace minas {

ElapsedTime computeElapsed(std::int64_t startSecond, std::int64_t nowSecond) {
  // The hours keep counting past a day, up to what 16 bits hold.
  constexpr std::int64_t LONGEST = INT16_MAX * 3600LL + 3599;
  const std::int64_t d = std::clamp<std::int64_t>(nowSecond - startSecond, 0, LONGEST);
  return ElapsedTime{static_cast<std::int16_t>(d / 3600), static_cast<std::int16_t>(d / 60 % 60),
                     static_cast<std::int16_t>(d % 60)};
}

std::uint16_t storedSeconds(const ElapsedTime& t) {
  const std::int32_t total = t.hours * 3600 + t.minutes * 60 + t.seconds;
  if (total < 0) return 0;
  return static_cast<std::uint16_t>(total > UINT16_MAX ? UINT16_MAX : total);
}

}  // namespace minas
