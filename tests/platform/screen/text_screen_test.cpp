/*
 * Exercises the 80 by 25 text screen through the console calls that programs use, then reads back
 * its characters, colours and cursor. Writing, scrolling and clearing all act on one shared screen
 * and cursor, so each test first places the cursor or clears. The last tests check which cells are
 * marked for the next present. Calls and rowString count columns and rows from 1, the dirty
 * rectangles from 0.
 */
#include "platform/screen/text_screen.h"

#include "platform/console/screen_calls.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class TextScreenTest : public HeadlessTest {};

TEST_F(TextScreenTest, WritingPastColumn80GoesOnAtTheNextRow) {
  // Columns 78 to 80 take "abc"; "de" goes to columns 1 and 2 of row 4, leaving the cursor at
  // column 3.
  gotoXY(78, 3);
  write("abcde");
  EXPECT_EQ(rowString(3, 78, 80), "abc");
  EXPECT_EQ(rowString(4, 1, 2), "de");
  EXPECT_EQ(textScreen().cursorColumn, 3);
  EXPECT_EQ(textScreen().cursorRow, 4);
}

TEST_F(TextScreenTest, FillingColumn80MovesTheCursorToTheNextRow) {
  gotoXY(1, 21);
  // The cursor wraps as soon as the 80th character is written, without waiting for an 81st.
  for (int i = 0; i < 80; ++i) writeChar('.');
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 22);
}

TEST_F(TextScreenTest, WritingPastTheLastRowScrollsUp) {
  gotoXY(1, 1);
  write("top");
  gotoXY(1, 2);
  write("second");
  // The x and y fill the last two columns of the bottom row, which scrolls everything up by one:
  // "top" is lost, "second" becomes row 1, and z starts the new row 25.
  gotoXY(79, 25);
  setTextColor(12);
  write("xyz");
  EXPECT_EQ(rowString(1, 1, 6), "second");
  EXPECT_EQ(rowString(24, 79, 80), "xy");
  EXPECT_EQ(rowString(25, 1, 2), "z ");
  // colorAt takes the column first, while rowString takes the row first.
  EXPECT_EQ(colorAt(1, 25), 12);
  EXPECT_EQ(textScreen().cursorRow, 25);
  EXPECT_EQ(textScreen().cursorColumn, 2);
}

TEST_F(TextScreenTest, WriteLineScrollsAtTheBottom) {
  gotoXY(5, 24);
  write("last but one");
  gotoXY(10, 25);
  writeLine();
  EXPECT_EQ(rowString(23, 5, 16), "last but one");
  EXPECT_EQ(rowString(25), std::string(80, ' '));
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 25);
  gotoXY(10, 3);
  writeLine();
  EXPECT_EQ(textScreen().cursorRow, 4);
  EXPECT_EQ(textScreen().cursorColumn, 1);
}

TEST_F(TextScreenTest, PositionsOutsideTheScreenAreIgnored) {
  gotoXY(7, 9);
  // A position with one bad coordinate is refused as a whole: it is neither clamped nor half
  // applied, so both column and row keep their values.
  const int outside[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-3, 5}, {80, 25 + 1}};
  for (const auto& p : outside) {
    gotoXY(p[0], p[1]);
    EXPECT_EQ(textScreen().cursorColumn, 7) << p[0] << "," << p[1];
    EXPECT_EQ(textScreen().cursorRow, 9) << p[0] << "," << p[1];
  }
  gotoXY(80, 25);
  EXPECT_EQ(textScreen().cursorColumn, 80);
  EXPECT_EQ(textScreen().cursorRow, 25);
}

TEST_F(TextScreenTest, WidthRightAlignsAndNeverCuts) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {{"abc", 6, "   abc"}, {"abc", 3, "abc"}, {"abcdef", 2, "abcdef"}, {"", 2, "  "}};
  // The width is a minimum: "abc" in 6 gets three blanks in front, while "abcdef" in 2 is written
  // in full.
  for (const Case& c : cases) {
    clearScreen();
    write(c.text, c.width);
    EXPECT_EQ(rowString(1, 1, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(textScreen().cursorColumn, 1 + static_cast<int>(std::string(c.shown).size()));
  }
}

TEST_F(TextScreenTest, WriteIntegerHasNoPaddingAndASign) {
  // INT32_MIN is included because its magnitude, 2147483648, does not fit in an int32_t, so simply
  // negating it would overflow.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"}, {769, "769"}, {-2, "-2"}, {65535, "65535"}, {INT32_MIN, "-2147483648"}};
  for (const auto& [n, text] : cases) {
    clearScreen();
    writeInteger(n);
    // One column more than the number is read, so that a stray character after it would show.
    EXPECT_EQ(rowString(1, 1, static_cast<int>(std::string(text).size()) + 1), std::string(text) + " ");
  }
}

TEST_F(TextScreenTest, ClearScreenBlanksAndHomesTheCursor) {
  setTextColor(14);
  gotoXY(40, 12);
  write("text");
  clearScreen();
  EXPECT_EQ(rowString(12), std::string(80, ' '));
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 1);
}

// The cells (0-based) the screen holds for the next present, as one box.
DirtyRect markedBox() {
  const DirtyRegions& d = textScreen().dirty;
  // The box starts inside out, so the first rectangle sets all four sides; with no rectangles it
  // stays that way and matches no real box.
  DirtyRect box{TEXT_COLUMNS, TEXT_ROWS, 0, 0};
  for (int i = 0; i < d.count; ++i) {
    box.left = std::min(box.left, d.rects[i].left);
    box.top = std::min(box.top, d.rects[i].top);
    box.right = std::max(box.right, d.rects[i].right);
    box.bottom = std::max(box.bottom, d.rects[i].bottom);
  }
  return box;
}

void expectMarked(int left, int top, int right, int bottom, const char* why) {
  // When the whole screen is marked the rectangles don't tell the extent, so that is ruled out
  // first. A failed ASSERT leaves only this helper, not the calling test.
  ASSERT_FALSE(textScreen().dirty.whole) << why;
  const DirtyRect box = markedBox();
  EXPECT_EQ(box.left, left) << why;
  EXPECT_EQ(box.top, top) << why;
  EXPECT_EQ(box.right, right) << why;
  EXPECT_EQ(box.bottom, bottom) << why;
}

TEST_F(TextScreenTest, OnlyRealChangesMarkTheScreenForPresenting) {
  // This shape hides the cursor; a visible one would mark cells just by moving and spoil the check
  // that rewriting marks nothing.
  setCursorShape(0x20, 0);
  gotoXY(3, 3);
  write("same");
  takeDirtyRegions(textScreen().dirty);
  gotoXY(3, 3);
  write("same");
  EXPECT_TRUE(textScreen().dirty.empty()) << "rewriting the same text changed nothing on screen";
  gotoXY(3, 3);
  write("some");
  // "same" and "some" differ in their second letter alone: column 4, row 3 is cell (3, 2) counted
  // from 0, and the far sides are exclusive.
  expectMarked(3, 2, 4, 3, "one changed letter, column 4 of row 3");
  takeDirtyRegions(textScreen().dirty);
  // After "some" the cursor stands at column 7 of row 3, cell (6, 2).
  setCursorShape(6, 7);
  expectMarked(6, 2, 7, 3, "the cursor became visible after the text");
  takeDirtyRegions(textScreen().dirty);
  gotoXY(10, 10);
  ASSERT_EQ(textScreen().dirty.count, 2) << "a visible cursor moved: where it was and where it is, apart";
  expectMarked(6, 2, 10, 10, "a visible cursor moved");
  takeDirtyRegions(textScreen().dirty);
  markCursorCell(textScreen());
  expectMarked(9, 9, 10, 10, "the blink touches the cursor's cell alone");
}

TEST_F(TextScreenTest, ScreenWideChangesMarkTheWholeScreen) {
  const std::pair<const char*, void (*)()> cases[] = {
      {"clearing written text", [] { write("x"); }},
      {"clearing blanks into another colour", [] { setTextColor(3); }},
      {"scrolling",
       [] {
         gotoXY(80, 25);
         write("ab");
       }},
  };
  for (const auto& [what, change] : cases) {
    clearScreen();
    takeDirtyRegions(textScreen().dirty);
    change();
    // The label decides what runs: the clearing cases only prepare the screen in their lambda and
    // are cleared here, whereas the scrolling case has already made its change.
    if (std::string_view(what).starts_with("clearing")) clearScreen();
    EXPECT_TRUE(textScreen().dirty.whole) << what;
  }
  clearScreen();
  takeDirtyRegions(textScreen().dirty);
  clearScreen();
  EXPECT_TRUE(textScreen().dirty.empty()) << "clearing a clear screen";
}

}  // namespace
}  // namespace minas
