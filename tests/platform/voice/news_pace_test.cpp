/*
 * Checks how NewsPace spaces out pieces of news that come in quick succession. One test plays
 * timed offers through a simulated clock and compares what is said, and at which millisecond, with
 * a table of cases. The other calls the pace directly to follow when held news falls due. Time is
 * passed in as a number, so nothing here sleeps.
 */
#include "platform/voice/news_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minas {
namespace {

// What is said, and when, of news offered at given times (and of the held
// news taken whenever it is due, as the window's wait does).
enum Kind { MOVE, OTHER, END };
struct Offer {
  std::int64_t at;
  std::string text;
  Kind kind = MOVE;
};

// Offers must stand in ascending order of time, none later than endMs: next moves on only when an
// offer's time equals now, so a missed one would hold back those after it.
std::vector<std::string> heard(const std::vector<Offer>& offers, std::int64_t endMs) {
  NewsPace pace;
  std::vector<std::string> said;
  std::string say;
  std::size_t next = 0;
  for (std::int64_t now = 0; now <= endMs; ++now) {
    // Held news due now is taken before this millisecond's offers, so a piece arriving now cannot
    // replace it.
    if (pace.take(now, say)) said.push_back(std::to_string(now) + " " + say);
    for (; next < offers.size() && offers[next].at == now; ++next) {
      const Offer& o = offers[next];
      if (pace.offer(o.text, o.kind == END, o.kind == MOVE, now, say)) said.push_back(std::to_string(now) + " " + say);
    }
  }
  return said;
}

TEST(NewsPaceTest, QuickNewsIsHeardAsItsFirstAndLast) {
  struct Case {
    const char* what;
    std::vector<Offer> offers;
    std::vector<std::string> said;
  } cases[] = {
      {"one piece, at once", {{5, "a"}}, {"5 a"}},
      {"pieces far apart, each at once", {{0, "a"}, {300, "b"}, {600, "c"}}, {"0 a", "300 b", "600 c"}},
      {"keys 200 ms apart: each said once the next has not come",
       {{0, "a"}, {200, "b"}, {400, "c"}},
       {"0 a", "350 b", "550 c"}},
      {"ten quick moves: the first, then the last once they stop",
       {{0, "1"},
        {20, "2"},
        {40, "3"},
        {60, "4"},
        {80, "5"},
        {100, "6"},
        {120, "7"},
        {140, "8"},
        {160, "9"},
        {180, "10"}},
       {"0 1", "330 10"}},
      {"the end of a game at once, and nothing held is said after it",
       {{0, "a"}, {100, "b"}, {120, "BOUM", END}},
       {"0 a", "120 BOUM"}},
      {"after the end of a game, news waits its gap", {{0, "BOUM", END}, {50, "menu", OTHER}}, {"0 BOUM", "200 menu"}},
      {"what a key did is kept; the move before it is stale, the move after it follows",
       {{0, "a"}, {50, "b"}, {100, "b: 2 minas", OTHER}, {150, "fila 1: vacía", OTHER}, {200, "c"}, {220, "d"}},
       {"0 a", "370 b: 2 minas fila 1: vacía d"}},
  };
  // The latest offer comes at 600 ms, so 2000 leaves held news time to be said.
  for (const Case& c : cases) EXPECT_EQ(heard(c.offers, 2000), c.said) << c.what;
}

TEST(NewsPaceTest, SaysWhenTheHeldNewsIsDue) {
  NewsPace pace;
  std::string say;
  EXPECT_EQ(pace.dueMs(), -1);
  ASSERT_TRUE(pace.offer("a", false, true, 1000, say));
  EXPECT_EQ(pace.dueMs(), -1);
  EXPECT_FALSE(pace.offer("b", false, true, 1100, say));
  EXPECT_EQ(pace.dueMs(), 1100 + NewsPace::QUIET_MS);
  // A second move replaces the held one and restarts the wait: with a quiet of 150 ms, due goes
  // from 1250 to 1350.
  EXPECT_FALSE(pace.offer("c", false, true, 1200, say));
  EXPECT_EQ(pace.dueMs(), 1200 + NewsPace::QUIET_MS);
  EXPECT_FALSE(pace.take(1200 + NewsPace::QUIET_MS - 1, say));
  ASSERT_TRUE(pace.take(1200 + NewsPace::QUIET_MS, say));
  EXPECT_EQ(say, "c");
  EXPECT_EQ(pace.dueMs(), -1);
}

}  // namespace
}  // namespace minas
