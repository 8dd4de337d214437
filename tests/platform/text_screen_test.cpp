/*
 * Drives the 80 by 25 text screen through its writing calls, then reads back cells, colours and
 * the cursor from the shared state in textScreen(). Columns and rows count from 1. The tests cover
 * wrapping, scrolling, padding, rejected positions and the dirty flag that marks a visible change.
 */
#include "platform/text_screen.h"

#include "support/headless_test.h"

namespace minas {
namespace {

class TextScreenTest : public HeadlessTest {};

TEST_F(TextScreenTest, WritingPastColumn80GoesOnAtTheNextRow) {
  gotoXY(78, 3);
  // Columns 78 to 80 take a, b and c; d and e go to columns 1 and 2 of row 4, which leaves the
  // cursor at column 3.
  write("abcde");
  EXPECT_EQ(rowString(3, 78, 80), "abc");
  EXPECT_EQ(rowString(4, 1, 2), "de");
  EXPECT_EQ(textScreen().cursorColumn, 3);
  EXPECT_EQ(textScreen().cursorRow, 4);
}

TEST_F(TextScreenTest, FillingColumn80MovesTheCursorToTheNextRow) {
  gotoXY(1, 21);
  // The cursor wraps with the 80th character itself; it does not wait for an 81st.
  for (int i = 0; i < 80; ++i) writeChar('.');
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 22);
}

TEST_F(TextScreenTest, WritingPastTheLastRowScrollsUp) {
  gotoXY(1, 1);
  write("top");
  gotoXY(1, 2);
  write("second");
  gotoXY(79, 25);
  setTextColor(12);
  // x and y fill row 25, so everything moves up one row: they end in row 24, "second" in row 1,
  // "top" is lost, and z opens the new last row.
  write("xyz");
  EXPECT_EQ(rowString(1, 1, 6), "second");
  EXPECT_EQ(rowString(24, 79, 80), "xy");
  EXPECT_EQ(rowString(25, 1, 2), "z ");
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
  const int outside[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-3, 5}, {80, 25 + 1}};
  for (const auto& p : outside) {
    // A rejected position must leave both coordinates alone, so a bad row may not let a good
    // column through.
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
    // A width smaller than the text, as 2 for six letters, adds no padding and cuts nothing.
    const char* shown;
  } cases[] = {{"abc", 6, "   abc"}, {"abc", 3, "abc"}, {"abcdef", 2, "abcdef"}, {"", 2, "  "}};
  for (const Case& c : cases) {
    clearScreen();
    write(c.text, c.width);
    EXPECT_EQ(rowString(1, 1, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(textScreen().cursorColumn, 1 + static_cast<int>(std::string(c.shown).size()));
  }
}

TEST_F(TextScreenTest, WriteIntegerHasNoPaddingAndASign) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"}, {769, "769"}, {-2, "-2"}, {65535, "65535"}, {INT32_MIN, "-2147483648"}};
  for (const auto& [n, text] : cases) {
    clearScreen();
    writeInteger(n);
    // One column more than the number is read, to show that a blank follows its last digit.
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

TEST_F(TextScreenTest, OnlyRealChangesMarkTheScreenForPresenting) {
  // The cursor is hidden first; with a visible one, the gotoXY calls below would set dirty by
  // themselves.
  setCursorShape(0x20, 0);
  gotoXY(3, 3);
  write("same");
  textScreen().dirty = false;
  gotoXY(3, 3);
  write("same");
  EXPECT_FALSE(textScreen().dirty) << "rewriting the same text changed nothing on screen";
  gotoXY(3, 3);
  write("some");
  EXPECT_TRUE(textScreen().dirty);
  textScreen().dirty = false;
  setCursorShape(6, 7);
  EXPECT_TRUE(textScreen().dirty) << "the cursor became visible";
  textScreen().dirty = false;
  gotoXY(10, 10);
  EXPECT_TRUE(textScreen().dirty) << "a visible cursor moved";
}

}  // namespace
}  // namespace minas
