// The shared fixture of the tests: a headless display with a fixed clock
// and a key script, a seeded generator, and a fresh temporary directory as
// the current directory (the game keeps its results file there).
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/console/screen_calls.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"
#include "support/headless_display.h"

namespace minas {

// A text expected at (column, row) in a colour.
struct PlacedText {
  int column, row, color;
  std::string_view text;
};

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The CP437 bytes of columns first..last of a row.
  static std::string rowString(int row, int first = 1, int last = TEXT_COLUMNS);
  static int colorAt(int column, int row) { return textScreen().at(column, row).color; }
  // Expects `text` (CP437) at (column, row), every character in `color`.
  static void expectText(int column, int row, std::string_view text, int color);

  // Expects each text at its place and in its colour, and nothing else on
  // the screen but blanks.
  static void expectScreenHolds(std::span<const PlacedText> texts);

  HeadlessDisplay screen;
  std::string directory;  // the temporary current directory

 private:
  std::string previousDirectory_;
};

}  // namespace minas
