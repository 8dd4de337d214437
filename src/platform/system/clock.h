// The steady clock for measuring durations; in a test build, behind a
// source that a test replaces with a fixed clock that also gives the time
// of day.
#pragma once

#include <cstdint>

namespace minas {

// Milliseconds from some fixed start; never goes back, whatever is done to
// the time of day (a change of the system clock, daylight saving).
std::int64_t getSteadyMilliseconds();

#ifdef MINAS_TESTING
struct TimeOfDay {
  std::uint16_t hours = 0;       // 0 to 23
  std::uint16_t minutes = 0;     // 0 to 59
  std::uint16_t seconds = 0;     // 0 to 59
  std::uint16_t hundredths = 0;  // 0 to 99
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual TimeOfDay timeOfDay() = 0;  // local time
  virtual std::int64_t steadyMilliseconds() = 0;
};

// The source's time of day; a test checks with it that the game's timing
// never follows the time of day.
TimeOfDay getTimeOfDay();
// nullptr restores the system's steady clock.
void setClockSource(ClockSource* source);
bool hasClockSource();
#endif

}  // namespace minas
