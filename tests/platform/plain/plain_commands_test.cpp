/*
 * Checks how a typed line becomes key presses, which depends on the screen described by
 * ScreenWords: a text entry takes the line literally with Enter added, a board reads it as
 * commands or a place, and other screens take the bare keys. The result is flattened to a string
 * by keysOf so that a whole sequence compares at once.
 */
#include "platform/plain/plain_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace minas {
namespace {

// The keys as text: a character code as itself (Enter "\r", Escape "\e"),
// an extended key by its direction: ^ v < >.
std::string keysOf(const PlainKeys& k) {
  std::string s;
  for (int i = 0; i < k.count; ++i) {
    const KeyPress& p = k.keys[i];
    if (p.action == KeyPress::CODE) {
      s += static_cast<char>(p.code);
    } else {
      // An extended key other than up, down or left also prints as '>'.
      s += p.code == SCAN_UP ? '^' : p.code == SCAN_DOWN ? 'v' : p.code == SCAN_LEFT ? '<' : '>';
    }
  }
  return s;
}

// The pointer counts from 0, but a typed place is row then column, counted from 1. From column 3,
// row 1, "5 12" means row 4 and column 11, so three downs and eight rights.
ScreenWords board(int column, int row) {
  ScreenWords w;
  w.board = true;
  w.gridColumns = 35;
  w.gridRows = 22;
  w.pointerColumn = column;
  w.pointerRow = row;
  return w;
}

ScreenWords textScreen(AwaitedText awaited) {
  ScreenWords w;
  w.awaited = awaited;
  return w;
}

TEST(PlainCommandsTest, ALineIsTheKeysOfTheScreenThatAwaitsIt) {
  struct Case {
    const char* what;
    std::string line;
    ScreenWords words;
    std::string keys;
    bool review;
  } cases[] = {
      {"a menu digit, with no Enter the next screen would take", "4", textScreen(AwaitedText::NONE), "4", false},
      {"an empty line is Enter", "", textScreen(AwaitedText::NONE), "\r", false},
      {"a name is typed with its Enter", "Ana Pérez", textScreen(AwaitedText::WORDS), "Ana P\x82rez\r", false},
      {"an empty name is Enter alone", "", textScreen(AwaitedText::WORDS), "\r", false},
      {"? while typing is typed", "?", textScreen(AwaitedText::WORDS), "?\r", false},
      {"? elsewhere reviews the screen", "?", textScreen(AwaitedText::NONE), "", true},
      {"moves, each as written", "ddda b i", board(0, 0), ">>>^v<", false},
      {"uncover, mark, time and giving up", "x m t fin", board(0, 0), "\r t\x1b", false},
      {"a row and a column take the arrow there", "5 12", board(3, 1), "vvv>>>>>>>>", false},
      {"back up and left", "1 1", board(3, 2), "^^<<<", false},
      {"beyond the board, to its edge", "99 99", board(33, 20), "v>", false},
      {"a place, then commands from there", "2 2 x d x", board(0, 0), "v>\r>\r", false},
      {"? on the board reviews it", "?", board(0, 0), "", true},
      {"words it does not know are no keys", "hola", board(0, 0), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlainKeys k = plainKeys(c.line, c.words);
    EXPECT_EQ(keysOf(k), c.keys);
    // Asking for a review is a flag beside the keys, so those cases expect no keys at all.
    EXPECT_EQ(k.review, c.review);
  }
}

}  // namespace
}  // namespace minas
