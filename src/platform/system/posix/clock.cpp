/*
 * Reads the steady clock, or in a test build the source a test has set, which stays the test's
 * own.
 */
#include "platform/system/clock.h"

#include <chrono>

namespace minas {

#ifdef MINAS_TESTING
namespace {

ClockSource* testClock = nullptr;

}  // namespace

// Without a source the time is all zeros.
TimeOfDay getTimeOfDay() { return testClock != nullptr ? testClock->timeOfDay() : TimeOfDay{}; }
void setClockSource(ClockSource* source) { testClock = source; }
bool hasClockSource() { return testClock != nullptr; }
#endif

std::int64_t getSteadyMilliseconds() {
#ifdef MINAS_TESTING
  if (testClock != nullptr) return testClock->steadyMilliseconds();
#endif
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast drops fractions: 1999 microseconds give 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace minas
