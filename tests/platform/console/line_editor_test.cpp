/*
 * Queues key codes on the headless screen, runs readLine or readInteger over them, and checks both
 * the value returned and the echo left on the text screen. The keys must be queued before the
 * call, since the reader takes them until Enter ends its line. Text is compared as CP437 bytes.
 */
#include "platform/console/line_editor.h"

#include <vector>

#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/screen/awaited_text.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class LineEditorTest : public HeadlessTest {};

TEST_F(LineEditorTest, ReadLineEchoesAndEdits) {
  // The extended key is the pair 0 and 'K', so its string needs the explicit length 5; a plain
  // literal would end at the zero. The escape case is split into two literals because d and e are
  // hex digits and would be taken into \x1b.
  struct Case {
    const char* name;
    std::string keys;
    std::string result;
  } cases[] = {
      {"plain", "Pepe\r", "Pepe"},
      {"backspace", "Pex\bpe\r", "Pepe"},
      {"backspace on empty line", "\b\bab\r", "ab"},
      {"escape clears the line",
       "abc\x1b"
       "de\r",
       "de"},
      {"extended keys edit nothing", std::string("a\0Kb\r", 5), "ab"},
      {"accented letters are CP437", "Jos\x82 \xA4\r", "Jos\x82 \xA4"},
      {"control codes are not text", "a\tb\x01\r", "ab"},
      {"empty", "\r", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearScreen();
    gotoXY(33, 14);
    screen.keys(c.keys);
    const LineText line = readLine();
    EXPECT_EQ(std::string(line.view()), c.result);
    // One column past the result is read too, so a leftover character shows: after abc, Escape,
    // de, columns 33 to 35 must hold "de ".
    EXPECT_EQ(rowString(14, 33, 33 + static_cast<int>(c.result.size())), c.result + " ") << "the echo";
    EXPECT_EQ(textScreen().cursorColumn, 1);
    EXPECT_EQ(textScreen().cursorRow, 15);
  }
}

TEST_F(LineEditorTest, ReadLineStopsAt126Characters) {
  gotoXY(1, 1);
  // Of the 130 characters 126 are kept, 80 on row 1 and 46 on row 2. Backspace still works on the
  // full line and leaves 125.
  screen.keys(std::string(130, 'x') + "\b\r");
  const LineText line = readLine();
  EXPECT_EQ(line.length, 125);
  // The echo wrapped to the next row and the backspace took the last one back.
  EXPECT_EQ(rowString(2, 1, 46), std::string(45, 'x') + " ");
}

TEST_F(LineEditorTest, ReadIntegerReadsOneNumberPerLine) {
  struct Case {
    const char* name;
    std::string keys;
    bool valid;
    std::int32_t value;
  } cases[] = {
      {"plain", "769\r", true, 769},
      {"leading blanks", "   12\r", true, 12},
      {"empty lines first", "\r  \r5\r", true, 5},
      {"rest of the line discarded", "42 minas\r", true, 42},
      {"negative", "-1\r", true, -1},
      {"plus sign", "+7\r", true, 7},
      {"largest", "2147483647\r", true, INT32_MAX},
      {"smallest", "-2147483648\r", true, INT32_MIN},
      {"too large", "2147483648\r", false, 0},
      {"far too large", "99999999999\r", false, 0},
      {"letters", "abc\r", false, 0},
      {"lone sign", "-\r", false, 0},
      {"letters glued to digits", "12abc\r", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearScreen();
    screen.keys(c.keys);
    std::int32_t value = 0;
    EXPECT_EQ(readInteger(value), c.valid);
    if (c.valid) {
      EXPECT_EQ(value, c.value);
    }
    // This holds for refused lines as well: the letters of "12abc" must not be left for the next
    // read.
    EXPECT_TRUE(screen.scriptEmpty()) << "the whole line was read";
  }
}

// A touch screen's keyboard opens for the line's kind of text and closes
// when the line is read.
TEST_F(LineEditorTest, TheKindOfTextAwaitedHoldsWhileALineIsRead) {
  std::vector<AwaitedText> seen;
  const auto note = [&] { seen.push_back(awaitedText()); };
  // A note runs when the reader reaches it in the script, so the third one runs while readInteger
  // waits for the 7.
  screen.then(note).keys("ab").then(note).key(KEY_ENTER).then(note).keys("7\r");
  EXPECT_EQ(awaitedText(), AwaitedText::NONE);
  readLine();
  std::int32_t value = 0;
  ASSERT_TRUE(readInteger(value));
  EXPECT_EQ(awaitedText(), AwaitedText::NONE) << "after the lines";
  EXPECT_EQ(seen, (std::vector<AwaitedText>{AwaitedText::WORDS, AwaitedText::WORDS, AwaitedText::NUMBER}));
}

TEST_F(LineEditorTest, AnEmptyLineMovesTheEntryToTheNextRow) {
  gotoXY(32, 17);
  screen.keys("\r8\r");
  std::int32_t value = 0;
  ASSERT_TRUE(readInteger(value));
  EXPECT_EQ(value, 8);
  EXPECT_EQ(rowString(18, 1, 2), "8 ");
}

}  // namespace
}  // namespace minas
