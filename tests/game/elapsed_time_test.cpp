#include "game/elapsed_time.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

struct Case {
  ClockTime start, now;
  int hours, minutes, seconds;
};

TEST(ElapsedTimeTest, DifferencesOfTimesOfDay) {
  const Case cases[] = {
      {{17, 59, 30}, {18, 20, 45}, 0, 21, 15},  // only the later time passes 65535 s
      {{12, 0, 0}, {12, 0, 0}, 0, 0, 0},
      {{0, 0, 0}, {0, 0, 59}, 0, 0, 59},
      {{9, 59, 59}, {10, 0, 0}, 0, 0, 1},
      {{3, 4, 5}, {12, 10, 12}, 9, 6, 7},        // 32767 s, the last the 16-bit sum holds
      {{12, 0, 0}, {21, 6, 8}, 9, 6, 8},         // 32768 s
      {{0, 0, 0}, {23, 59, 59}, 23, 59, 59},
      {{23, 59, 59}, {0, 0, 0}, 0, 0, 1},        // past midnight
      {{23, 0, 0}, {1, 30, 15}, 2, 30, 15},
      {{8, 0, 0}, {7, 59, 59}, 23, 59, 59},      // the clock went round once
  };
  for (const Case& c : cases) {
    const ElapsedTime t = computeElapsed(c.start, c.now);
    EXPECT_EQ(t.hours, c.hours) << c.start.hours << ":" << c.start.minutes << ":" << c.start.seconds << " to "
                                << c.now.hours << ":" << c.now.minutes << ":" << c.now.seconds;
    EXPECT_EQ(t.minutes, c.minutes) << c.now.hours << ":" << c.now.minutes << ":" << c.now.seconds;
    EXPECT_EQ(t.seconds, c.seconds) << c.now.hours << ":" << c.now.minutes << ":" << c.now.seconds;
  }
}

// The clock's long-standing sum in 16 bits that wrap, which games of one day
// under 32768 s must keep giving.
ElapsedTime sixteenBitElapsed(const ClockTime& start, const ClockTime& now) {
  const auto s0 = static_cast<std::uint16_t>(start.hours * 3600 + start.minutes * 60 + start.seconds);
  const auto s1 = static_cast<std::uint16_t>(now.hours * 3600 + now.minutes * 60 + now.seconds);
  const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(s1 - s0));
  const int t = d / 60;
  return ElapsedTime{static_cast<std::int16_t>(t / 60), static_cast<std::int16_t>(t % 60),
                     static_cast<std::int16_t>(d % 60)};
}

TEST(ElapsedTimeTest, SameDayGamesUnder32768SecondsMatchThe16BitSum) {
  int checked = 0;
  for (int start = 0; start < 86400; start += 997) {
    for (int length = 0; length < 32768 && start + length < 86400; length += 311) {
      const int end = start + length;
      const ClockTime a{static_cast<std::uint16_t>(start / 3600), static_cast<std::uint16_t>(start / 60 % 60),
                        static_cast<std::uint16_t>(start % 60)};
      const ClockTime b{static_cast<std::uint16_t>(end / 3600), static_cast<std::uint16_t>(end / 60 % 60),
                        static_cast<std::uint16_t>(end % 60)};
      const ElapsedTime got = computeElapsed(a, b);
      const ElapsedTime old = sixteenBitElapsed(a, b);
      ASSERT_EQ(got.hours, old.hours) << start << " + " << length;
      ASSERT_EQ(got.minutes, old.minutes) << start << " + " << length;
      ASSERT_EQ(got.seconds, old.seconds) << start << " + " << length;
      ASSERT_EQ(got.hours * 3600 + got.minutes * 60 + got.seconds, length);
      ++checked;
    }
  }
  EXPECT_GT(checked, 5000);
}

TEST(ElapsedTimeTest, StoredSecondsKeepTheLargestValueForTooLongGames) {
  struct Case {
    ElapsedTime time;
    std::uint16_t stored;
  } cases[] = {
      {{0, 0, 0}, 0},          {{0, 21, 15}, 1275},     {{2, 0, 0}, 7200},
      {{18, 12, 15}, 65535},   {{18, 12, 16}, 65535},   {{23, 59, 59}, 65535},
      {{9, 6, 8}, 32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedSeconds(c.time), c.stored) << c.time.hours << ":" << c.time.minutes << ":" << c.time.seconds;
  }
}

}  // namespace
}  // namespace minas
