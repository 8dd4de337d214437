#include "platform/system/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/clock.h"

namespace minas {
namespace {

TEST(RandomTest, StaysInRangeAndReachesEveryValue) {
  seedRandom(7);
  for (int n : {1, 2, 22, 35, 1000}) {
    std::vector<int> seen(n, 0);
    for (int i = 0; i < n * 200; ++i) {
      const int r = random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      ++seen[r];
    }
    for (int v = 0; v < n; ++v) EXPECT_GT(seen[v], 0) << "n " << n << " never gave " << v;
  }
  EXPECT_EQ(random(0), 0);
  EXPECT_EQ(random(-3), 0);
}

TEST(RandomTest, IsUniformWhereAModuloWouldBeBiased) {
  // n = 3 * 2^29 goes into 2^32 2.67 times: a plain modulo would give the
  // values below 2^30 three chances in 2^32 instead of two, 75 % of the
  // draws instead of two thirds.
  seedRandom(11);
  const int n = 3 << 29;
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) low += random(n) < (1 << 30);
  EXPECT_NEAR(low, draws * 2 / 3, 600);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  seedRandom(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(random(35));
  seedRandom(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(random(35), first[i]);
}

struct FixedClock final : ClockSource {
  TimeOfDay time{10, 30, 5, 0};
  TimeOfDay timeOfDay() override { return time; }
  std::int64_t steadyMilliseconds() override { return 1000; }
};

std::vector<int> drawsAfterRandomize() {
  randomize();
  std::vector<int> draws;
  for (int i = 0; i < 20; ++i) draws.push_back(random(770));
  return draws;
}

// A test's fixed clock gives the same board on every run, another time of
// day another one; the system's clock is back once the source is gone.
TEST(RandomTest, RandomizeFollowsATestsFixedClock) {
  FixedClock clock;
  setClockSource(&clock);
  const std::vector<int> first = drawsAfterRandomize();
  EXPECT_EQ(drawsAfterRandomize(), first);
  clock.time.hundredths = 1;
  EXPECT_NE(drawsAfterRandomize(), first);
  setClockSource(nullptr);
  EXPECT_FALSE(hasClockSource());
  EXPECT_NE(drawsAfterRandomize(), drawsAfterRandomize());
}

}  // namespace
}  // namespace minas
