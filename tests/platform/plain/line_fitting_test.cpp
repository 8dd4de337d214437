/*
 * Runs fitLines over a table of texts and widths and compares the whole result, line ends
 * included.
 */
#include "platform/plain/line_fitting.h"

#include <gtest/gtest.h>

#include <string>

namespace minas {
namespace {

TEST(LineFittingTest, LongLinesBreakAtTheLastSpaceThatFits) {
  struct Case {
    const char* what;
    std::string text;
    // Counted in characters without the line end: "abcde fghij" is 11 wide and stays whole at 11,
    // while "abc def ghi" at 9 must break after "def", since "ghi" would end at 11.
    int columns;
    std::string expected;
  } cases[] = {
      {"short lines stay", "una\ndos\n", 10, "una\ndos\n"},
      {"exactly the width stays", "abcde fghij\n", 11, "abcde fghij\n"},
      {"broken at the last space", "abc def ghi\n", 9, "abc def\nghi\n"},
      {"a space just past the width", "abc def ghi\n", 7, "abc def\nghi\n"},
      {"spaces at the break go", "abc    def\n", 5, "abc\ndef\n"},
      {"a word longer than the width is cut", "abcdefghij\n", 4, "abcd\nefgh\nij\n"},
      {"characters, not bytes: ñ and é are one each", "ñandú é ñu\n", 7, "ñandú é\nñu\n"},
      {"no line end", "abc def", 4, "abc\ndef"},
      {"empty lines stay", "\n\nabc\n", 2, "\n\nab\nc\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fitLines(c.text, c.columns), c.expected);
  }
}

}  // namespace
}  // namespace minas
