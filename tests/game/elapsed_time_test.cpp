#include "game/elapsed_time.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(ElapsedTimeTest, WholeSecondsOfTheSteadyClockInHoursMinutesAndSeconds) {
  struct Case {
    std::int64_t start, now;
    int hours, minutes, seconds;
  } cases[] = {
      {1000, 1000, 0, 0, 0},
      {0, 59, 0, 0, 59},
      {5, 65, 0, 1, 0},
      {64770, 66045, 0, 21, 15},    // past 65535 s of the clock
      {100, 100 + 32768, 9, 6, 8},  // past what 16 signed bits held
      {0, 86399, 23, 59, 59},
      {86000, 86000 + 86401, 24, 0, 1},    // more than a day: the hours go on
      {500, 499, 0, 0, 0},                 // an end before the start is no time
      {0, 40000LL * 3600, 32767, 59, 59},  // what the hours hold, at most
  };
  for (const Case& c : cases) {
    const ElapsedTime t = computeElapsed(c.start, c.now);
    EXPECT_EQ(t.hours, c.hours) << c.start << " to " << c.now;
    EXPECT_EQ(t.minutes, c.minutes) << c.start << " to " << c.now;
    EXPECT_EQ(t.seconds, c.seconds) << c.start << " to " << c.now;
  }
}

TEST(ElapsedTimeTest, StoredSecondsKeepTheLargestValueForTooLongGames) {
  struct Case {
    ElapsedTime time;
    std::uint16_t stored;
  } cases[] = {
      {{0, 0, 0}, 0},        {{0, 21, 15}, 1275},   {{2, 0, 0}, 7200},  {{18, 12, 15}, 65535},
      {{18, 12, 16}, 65535}, {{23, 59, 59}, 65535}, {{9, 6, 8}, 32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedSeconds(c.time), c.stored) << c.time.hours << ":" << c.time.minutes << ":" << c.time.seconds;
  }
}

}  // namespace
}  // namespace minas
