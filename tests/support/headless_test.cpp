/*
 * Gives each test a newly installed headless screen, a fixed random seed and a scratch directory
 * to work in, which TearDown removes. The checks read the text screen's cells, with columns and
 * rows counted from 1.
 */
#include "support/headless_test.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/system/random.h"
#include "support/scratch_files.h"

namespace minas {

void HeadlessTest::SetUp() {
  screen.install();
  seedRandom(12345);
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previousDirectory_ = cwd;
  directory = makeScratchDirectory("minas-test-");
  ASSERT_FALSE(directory.empty()) << "no scratch directory";
  ASSERT_EQ(chdir(directory.c_str()), 0);
}

void HeadlessTest::TearDown() {
  // Leaves the scratch directory before it is removed; the name is empty if SetUp failed before
  // noting it.
  if (!previousDirectory_.empty()) {
    EXPECT_EQ(chdir(previousDirectory_.c_str()), 0);
  }
  if (!directory.empty()) {
    std::error_code ignored;
    // A test may have taken rights away, and remove_all needs them to empty the directory.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(directory, ignored);
  }
}

std::string HeadlessTest::rowString(int row, int first, int last) {
  std::string text;
  for (int column = std::max(first, 1); column <= std::min(last, TEXT_COLUMNS); ++column) {
    text += static_cast<char>(textScreen().at(column, row).ch);
  }
  return text;
}

void HeadlessTest::expectText(int column, int row, std::string_view text, int color) {
  // The last column is included: three characters at column 5 end at 7.
  EXPECT_EQ(rowString(row, column, column + static_cast<int>(text.size()) - 1), std::string(text))
      << "at column " << column << ", row " << row;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(colorAt(column + static_cast<int>(i), row), color)
        << "colour at column " << column + i << ", row " << row;
  }
}

void HeadlessTest::expectScreenHolds(std::span<const PlacedText> texts) {
  int expected = 0;
  for (const PlacedText& t : texts) {
    expectText(t.column, t.row, t.text, t.color);
    // Only non-blank characters are counted, so the texts must not overlap: a shared cell would
    // count twice here but once on the screen.
    for (char c : t.text) expected += c != ' ';
  }
  int shown = 0;
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    for (char c : rowString(row)) shown += c != ' ';
  }
  EXPECT_EQ(shown, expected) << "nothing else on the screen";
}

}  // namespace minas
