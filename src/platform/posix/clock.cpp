/*
 * Supplies the local time of day and a steady millisecond count, both through one replaceable
 * source. Intervals need the steady count: the system clock can be set back, the steady one never
 * runs backwards. setClockSource(nullptr) brings back the system's clocks; a source given is not
 * owned and must outlive its use.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace minas {

namespace {

class SystemClock final : public ClockSource {
 public:
  TimeOfDay timeOfDay() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    // A leap second (60) is given as 59. Before 1970 the remainder is negative: -250 ms becomes
    // 750, that is 75 hundredths.
    return TimeOfDay{static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
                     static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                     static_cast<std::uint16_t>((ms < 0 ? ms + 1000 : ms) / 10)};
  }

  std::int64_t steadyMilliseconds() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  }
};

SystemClock systemClock;
ClockSource* current = &systemClock;

}  // namespace

TimeOfDay getTimeOfDay() { return current->timeOfDay(); }
std::int64_t getSteadyMilliseconds() { return current->steadyMilliseconds(); }
void setClockSource(ClockSource* source) { current = source ? source : &systemClock; }

}  // namespace minas
