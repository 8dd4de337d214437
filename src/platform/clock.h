// The time of day, behind a source that a test can replace with a fixed
// clock.
#pragma once

#include <cstdint>

namespace minas {

struct TimeOfDay {
  std::uint16_t hours = 0;       // 0 to 23
  std::uint16_t minutes = 0;     // 0 to 59
  std::uint16_t seconds = 0;     // 0 to 59
  std::uint16_t hundredths = 0;  // 0 to 99
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual TimeOfDay timeOfDay() = 0;   // local time
};

// Local time of day, with hundredths.
TimeOfDay getTimeOfDay();

// nullptr restores the system clock.
void setClockSource(ClockSource* source);

}  // namespace minas
