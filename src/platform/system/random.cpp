#include "platform/system/random.h"

#include <chrono>
#include <random>

#include "platform/system/clock.h"

namespace minas {

namespace {

std::mt19937& generator() {
  static std::mt19937 engine(5489u);
  return engine;
}

}  // namespace

int random(int n) {
  if (n <= 0) return 0;
  // Draws above the last whole multiple of n are thrown away, so that every
  // remainder is equally likely.
  const std::uint32_t range = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
  std::uint32_t r;
  do {
    r = static_cast<std::uint32_t>(generator()());
  } while (r > limit);
  return static_cast<int>(r % range);
}

void randomize() {
#ifdef MINAS_TESTING
  // Under a test's fixed clock the mines follow that clock, so that the
  // same script lays the same board on every run.
  if (hasClockSource()) {
    const TimeOfDay t = getTimeOfDay();
    const std::uint64_t hundredths = ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
    seedRandom(hundredths ^ (static_cast<std::uint64_t>(getSteadyMilliseconds()) << 32));
    return;
  }
#endif
  // The wall clock in nanoseconds: two starts in the same second still differ.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  seedRandom(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void seedRandom(std::uint64_t seed) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  generator().seed(sequence);
}

}  // namespace minas
