#include "platform/voice/news_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minas {
namespace {

// What is said, and when, of news offered at given times (and of the held
// news taken whenever it is due, as the window's wait does).
struct Offer {
  std::int64_t at;
  std::string text;
  bool urgent = false;
};

std::vector<std::string> heard(const std::vector<Offer>& offers, std::int64_t endMs) {
  NewsPace pace;
  std::vector<std::string> said;
  std::string say;
  std::size_t next = 0;
  for (std::int64_t now = 0; now <= endMs; ++now) {
    if (pace.take(now, say)) said.push_back(std::to_string(now) + " " + say);
    for (; next < offers.size() && offers[next].at == now; ++next) {
      if (pace.offer(offers[next].text, offers[next].urgent, now, say)) said.push_back(std::to_string(now) + " " + say);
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
      {"ten quick moves: the first, then the last once the gap has passed",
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
       {"0 1", "250 10"}},
      {"the end of a game at once, and nothing held is said after it",
       {{0, "a"}, {100, "b"}, {120, "BOUM", true}},
       {"0 a", "120 BOUM"}},
      {"after the end of a game, news waits its gap", {{0, "BOUM", true}, {50, "menu"}}, {"0 BOUM", "250 menu"}},
  };
  for (const Case& c : cases) EXPECT_EQ(heard(c.offers, 2000), c.said) << c.what;
}

TEST(NewsPaceTest, SaysWhenTheHeldNewsIsDue) {
  NewsPace pace;
  std::string say;
  EXPECT_EQ(pace.dueMs(), -1);
  ASSERT_TRUE(pace.offer("a", false, 1000, say));
  EXPECT_EQ(pace.dueMs(), -1);
  EXPECT_FALSE(pace.offer("b", false, 1100, say));
  EXPECT_EQ(pace.dueMs(), 1000 + NewsPace::GAP_MS);
  EXPECT_FALSE(pace.take(1000 + NewsPace::GAP_MS - 1, say));
  ASSERT_TRUE(pace.take(1000 + NewsPace::GAP_MS, say));
  EXPECT_EQ(say, "b");
  EXPECT_EQ(pace.dueMs(), -1);
}

}  // namespace
}  // namespace minas
