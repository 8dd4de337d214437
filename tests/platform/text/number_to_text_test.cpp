/*
 * Compares the text that numberToText gives with the expected digits, from zero through both ends
 * of the 32-bit range.
 */
#include "platform/text/number_to_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace minas {
namespace {

TEST(NumberToTextTest, DigitsWithSignOnlyWhenNegative) {
  struct Case {
    std::int32_t n;
    const char* text;
  };
  // INT32_MIN is the hard case: 2147483648 does not fit in a signed 32-bit integer, so plain
  // negation would overflow.
  const Case cases[] = {{0, "0"},
                        {-2, "-2"},
                        {769, "769"},
                        {10, "10"},
                        {-10, "-10"},
                        {INT32_MAX, "2147483647"},
                        {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(std::string(numberToText(c.n).view()), c.text) << c.n;
}

}  // namespace
}  // namespace minas
