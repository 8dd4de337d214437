/*
 * Checks computePoints against fixed results and then against its general shape. The table pins
 * both factor rules, the zero cases and the 16-bit wrap; the sweep covers times long enough that
 * no wrap occurs.
 */
#include "results/score.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(ScoreTest, PointsOfWonGames) {
  struct Case {
    std::uint16_t mines, seconds, points;
    const char* why;
  };
  // The quotient is 100 × mines × factor / seconds, cut to a whole number and multiplied by 5: 10
  // mines in 60 s give 7500 / 60 = 125, so 625 points.
  const Case cases[] = {
      {5, 60, 135, "quotient 27.78"},
      {10, 60, 625, "factor 7.5, quotient exactly 125"},
      {15, 600, 165, "last mine count of the square rule: factor 13.333"},
      {16, 600, 195, "first of the logarithm rule: factor 14.759"},
      {50, 3600, 275, "quotient 55.54"},
      {90, 3600, 660, "factor exactly 53, quotient 132.5"},
      {100, 3600, 765, "quotient 153.70"},
      {15, 2, 50000, "square rule: 10000 exactly, where the logarithm would give 9997.5"},
      {16, 2, 59035, "logarithm rule: 11807.2, where the square would give 11760"},
      {1, 1, 600, "factor 1.2"},
      {0, 1, 0, "no mines, however fast"},
      {0, 3600, 0, "no mines"},
      {769, 0, 0, "0 seconds: no quotient at all"},
      {0, 0, 0, "0 seconds, no mines"},
      {769, 65535, 585, "the longest time the record holds"},
      {769, 590, 65490, "5 x 13098 still fits 16 bits"},
      {769, 589, 64, "5 x 13120 = 65600 keeps its low 16 bits: faster, yet fewer points"},
      {769, 1, 40391, "quotient 7728219: 5 x T modulo 65536"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(computePoints(c.mines, c.seconds), c.points) << c.mines << " mines, " << c.seconds << " s: " << c.why;
  }
}

TEST(ScoreTest, PointsWithoutWrapAreMultiplesOfFiveAndFallWithTime) {
  // 15 and 16 stand on either side of the change of rule.
  for (std::uint16_t mines : {1, 15, 16, 90, 769}) {
    std::uint16_t previous = 0xFFFF;
    // Starts above 590 s, the shortest time at which 769 mines still fit 16 bits.
    for (std::uint16_t seconds = 600; seconds < 4000; seconds += 7) {
      const std::uint16_t points = computePoints(mines, seconds);
      EXPECT_EQ(points % 5, 0) << mines << " mines, " << seconds << " s";
      // Equality is allowed because fractions are dropped: one mine gives 120 / 600 = 0.2, so 0
      // points throughout.
      EXPECT_LE(points, previous) << mines << " mines, " << seconds << " s";
      previous = points;
    }
  }
}

}  // namespace
}  // namespace minas
