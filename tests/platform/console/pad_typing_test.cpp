/*
 * Plays pad buttons and keyboard keys into the same line reader and checks the text they build
 * together. Up and Down step through the characters padCharacters gives for the awaited kind of
 * text, and the one being chosen is part of the line before it is confirmed. Each test queues its
 * input with play, and nothing is handled until readLine or readInteger runs.
 */
#include "platform/console/pad_typing.h"

#include <initializer_list>
#include <string>

#include "platform/console/line_editor.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// A pad's button, or (with NONE) a key of the keyboard.
struct Input {
  PadButton pad = PadButton::NONE;
  char key = 0;
};

class PadTypingTest : public HeadlessTest {
 protected:
  // Only adds to the script, so calls can be mixed with screen.then to look at the screen between
  // two inputs.
  void play(std::initializer_list<Input> inputs) {
    for (const Input& in : inputs) {
      if (in.pad != PadButton::NONE) {
        screen.pad(in.pad);
      } else {
        screen.key(static_cast<std::uint8_t>(in.key));
      }
    }
  }
};

constexpr Input UP{PadButton::UP}, DOWN{PadButton::DOWN}, LEFT{PadButton::LEFT}, RIGHT{PadButton::RIGHT},
    A{PadButton::A}, B{PadButton::B}, START{PadButton::START};
constexpr Input key(char c) { return Input{PadButton::NONE, c}; }

// Up from no choice starts at A and Down at the last character, '_', from where Up wraps to A.
// Taking back drops the character being chosen, if there is one, and reopens the one before it. So
// in "AC" the confirmed B is reopened by one press and Up turns it into C, while UP, A, UP, LEFT,
// LEFT empties the line.
TEST_F(PadTypingTest, ALineTypedWithThePadAndTakenOverByTheKeyboard) {
  struct Case {
    const char* name;
    std::initializer_list<Input> inputs;
    std::string result;
  } cases[] = {
      {"Up chooses, Right goes on, Start ends", {UP, RIGHT, UP, UP, START}, "AB"},
      {"A goes on as Right does", {UP, A, UP, A, START}, "AA"},
      {"Down from none is the last, round the ends", {DOWN, UP, UP, START}, "B"},
      {"B takes one back, to be chosen again", {UP, A, UP, UP, A, B, UP, START}, "AC"},
      {"Left takes back the one being chosen too", {UP, A, UP, LEFT, LEFT, START}, ""},
      {"Right with nothing chosen types nothing", {RIGHT, A, UP, START}, "A"},
      {"Left on an empty line", {LEFT, B, UP, START}, "A"},
      {"other buttons type nothing",
       {{PadButton::X}, {PadButton::Y}, {PadButton::BACK}, {PadButton::OTHER}, UP, START},
       "A"},
      {"the keyboard goes on after the one shown", {UP, UP, key('x'), key('\r')}, "Bx"},
      {"Enter ends with it", {DOWN, key('\r')}, "_"},
      {"Backspace takes it away", {UP, key('\b'), key('z'), key('\r')}, "z"},
      {"the pad goes on after the keyboard", {key('J'), UP, START}, "JA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearScreen();
    gotoXY(33, 14);
    play(c.inputs);
    const LineText line = readLine();
    EXPECT_EQ(std::string(line.view()), c.result);
    // The result is padded to four columns, so a candidate that was taken back but not erased
    // would show.
    EXPECT_EQ(rowString(14, 33, 36), (c.result + "    ").substr(0, 4)) << "the echo";
    EXPECT_EQ(textScreen().cursorRow, 15);
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(PadTypingTest, TheCharacterBeingChosenShowsUnderTheCursor) {
  gotoXY(33, 14);
  play({UP, A, DOWN});
  // These checks run inside the readLine call at the end. The cursor stands on the character being
  // chosen, column 34 for the '_', not after it as with typed text.
  screen.then([] {
    EXPECT_EQ(rowString(14, 33, 35), "A_ ");
    EXPECT_EQ(textScreen().cursorColumn, 34);
  });
  play({B});
  screen.then([] {
    EXPECT_EQ(rowString(14, 33, 35), "A  ") << "taken back: the A is chosen again";
    EXPECT_EQ(textScreen().cursorColumn, 33);
  });
  play({START});
  EXPECT_EQ(std::string(readLine().view()), "A");
}

TEST_F(PadTypingTest, ANumberGoesThroughTheDigitsOnly) {
  EXPECT_EQ(padCharacters(AwaitedText::NUMBER), "0123456789");
  // Five Ups go from 0 to 4 and A confirms it. Down then starts at 9 and Up wraps round to 0,
  // which gives 40.
  play({UP, UP, UP, UP, UP, A, DOWN, UP, START});
  std::int32_t value = 0;
  ASSERT_TRUE(readInteger(value));
  EXPECT_EQ(value, 40);
}

TEST_F(PadTypingTest, WordsGoThroughTheLettersDigitsAndSpaceTheGameTakes) {
  const std::string_view words = padCharacters(AwaitedText::WORDS);
  for (const char c : std::string_view("AZaz09 \xA4\xA5\x82")) {
    EXPECT_NE(words.find(c), std::string_view::npos) << static_cast<int>(static_cast<unsigned char>(c));
  }
  // The cast matters where char is signed: a CP437 letter such as \x82 would be negative and fail
  // the comparison.
  for (const char c : words) EXPECT_GE(static_cast<unsigned char>(c), 32) << "every one is text";
}

TEST_F(PadTypingTest, AFullLineTakesNoMore) {
  gotoXY(1, 3);
  // The line starts at column 1, so its 126 characters fill row 3 and end at column 46 of row 4.
  // Column 47 is where a further candidate would have appeared.
  for (int i = 0; i < LINE_CAPACITY; ++i) screen.key('x');
  play({UP, A, START});
  EXPECT_EQ(readLine().length, LINE_CAPACITY);
  EXPECT_EQ(rowString(4, 46, 47), "x ") << "the one chosen is not left on the screen";
}

}  // namespace
}  // namespace minas
