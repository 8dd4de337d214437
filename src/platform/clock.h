// The time of day, and a steady clock for measuring durations, behind a
// source that a test can replace with a fixed clock.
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
  // Milliseconds from some fixed start; never goes back, whatever is done
  // to the time of day (a change of the system clock, daylight saving).
  virtual std::int64_t steadyMilliseconds() = 0;
};

// Local time of day, with hundredths: for what is tied to the calendar (the
// seed, a file's stamp), never for measuring how long something took.
TimeOfDay getTimeOfDay();

// The steady clock, for durations.
std::int64_t getSteadyMilliseconds();

// nullptr restores the system clock.
void setClockSource(ClockSource* source);

}  // namespace minas
