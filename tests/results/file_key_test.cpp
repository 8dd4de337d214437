/*
 * Checks the two steps from a file's stamp to its key: unpackStamp splits seconds since 1970 into
 * a UTC date and time, and deriveFileKey turns a stamp into one byte.
 */
#include "results/file_key.h"

#include <gtest/gtest.h>

#include <set>

namespace minas {
namespace {

TEST(FileKeyTest, StampsUnpackToTheirUtcDateAndTime) {
  struct Case {
    std::int64_t seconds;
    int year, month, day, hour, minute, second;
  };
  // Stamps before 1970 must round down: -1 is the last second of 1969, not a time on 1 January
  // 1970.
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0},
      {-1, 1969, 12, 31, 23, 59, 59},
      {951782400, 2000, 2, 29, 0, 0, 0},  // a leap day of a century year
      {1700000000, 2023, 11, 14, 22, 13, 20},
      {4107542399, 2100, 2, 28, 23, 59, 59},  // 2100 has no leap day
      {-62135596800, 1, 1, 1, 0, 0, 0},
      {253402300799, 9999, 12, 31, 23, 59, 59},
  };
  for (const Case& c : cases) {
    const StampTime t = unpackStamp(FileStamp{c.seconds, 123456789});
    EXPECT_EQ(t.year, c.year) << c.seconds;
    EXPECT_EQ(t.month, c.month) << c.seconds;
    EXPECT_EQ(t.day, c.day) << c.seconds;
    EXPECT_EQ(t.hour, c.hour) << c.seconds;
    EXPECT_EQ(t.minute, c.minute) << c.seconds;
    EXPECT_EQ(t.second, c.second) << c.seconds;
  }
}

TEST(FileKeyTest, KeyFollowsTheTimeOfDayAloneAndChangesEverySecond) {
  std::set<int> keys;
  for (int second = 0; second < 86400; ++second) {
    const std::uint8_t key = deriveFileKey(FileStamp{19000LL * 86400 + second, 0});
    keys.insert(key);
    // Day 19000 and the third day before 1970, with different nanoseconds, must give one key for
    // the same second of the day.
    ASSERT_EQ(deriveFileKey(FileStamp{-3LL * 86400 + second, 999999999}), key) << "another date, second " << second;
    if (second > 0) {
      // Neighbouring seconds must differ, so a stamp that is off by one second gives a wrong key.
      ASSERT_NE(deriveFileKey(FileStamp{19000LL * 86400 + second - 1, 0}), key) << second;
    }
  }
  EXPECT_EQ(keys.size(), 256u) << "a day's stamps reach every key";
}

}  // namespace
}  // namespace minas
