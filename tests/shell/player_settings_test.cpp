#include "shell/player_settings.h"

#include <string>

#include "board/minefield.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/text/author_credit.h"
#include "support/headless_test.h"

namespace minas {
namespace {

constexpr int ENTRY_COLOR = 9;

class PlayerSettingsTest : public HeadlessTest {
 protected:
  // An empty name line keeps the stored name, so the default must be in place before the form
  // runs.
  void SetUp() override {
    HeadlessTest::SetUp();
    playerName.assign(DEFAULT_PLAYER_NAME);
  }

  // Runs the screen over the script; it must return without asking for
  // any key beyond it.
  void run() {
    // A read beyond the script throws ScriptExhausted. The assertion then returns from run()
    // alone, and the checks of the calling test still go on.
    ASSERT_NO_THROW(enterPlayerSettings(playerName, mineCount));
    EXPECT_TRUE(screen.scriptEmpty()) << "every scripted key is read";
  }

  static void expectCursorAt(int column, int row) {
    EXPECT_EQ(textScreen().cursorColumn, column);
    EXPECT_EQ(textScreen().cursorRow, row);
  }

  PlayerName playerName;
  // No script types 123, so a test that starts from it and expects another number proves that the
  // form stored one.
  std::uint16_t mineCount = 123;
};

// Column, row, colour and text. "Nombre:" fills columns 25 to 31 and the entry starts at 33, after
// a gap; "Minas: " brings its own blank, so its entry starts at 32. The tildes, one row below each
// entry, mark 15 and 3 places.
constexpr PlacedText FORM[] = {
    {55, 1, 8, AUTHOR_CREDIT},  {5, 8, 15, "Escriba su nombre. Tiene 15 caracteres. Si se pasa, serán truncados!!!"_cp},
    {25, 14, 12, "Nombre:"_cp}, {33, 15, 10, "~~~~~~~~~~~~~~~"_cp},
    {25, 17, 12, "Minas: "_cp}, {32, 18, 10, "~~~"_cp},
};

TEST_F(PlayerSettingsTest, DrawsTheFormOnAClearScreenAndAsksForTheNameFirst) {
  // Stale text on a row the form does not use: without a clear, expectScreenHolds(FORM) would find
  // it.
  gotoXY(1, 25);
  write("left over from the menu");
  screen
      .then([] {
        // Waiting for the name: only the form is on the screen, not the
        // present mine count.
        expectScreenHolds(FORM);
        expectCursorAt(33, 14);
      })
      .keys("Ana\r")
      .then([] { expectCursorAt(32, 17); })
      .keys("45\r");
  run();
  for (const PlacedText& t : FORM) expectText(t.column, t.row, t.text, t.color);
  expectText(33, 14, "Ana", ENTRY_COLOR);
  expectText(32, 17, "45", ENTRY_COLOR);
}

// Cutting counts characters, not words: the first 15 of "Bartolomeu Dos Ramos" end with the blank
// after "Dos".
TEST_F(PlayerSettingsTest, TheNameIsCutOrPaddedToFifteenCharacters) {
  struct Case {
    const char* name;
    std::string typed;
    std::string_view stored;
  } cases[] = {
      {"empty line keeps the old name", "", DEFAULT_PLAYER_NAME},
      {"one space is a name", " ", "               "},
      {"three letters", "Ana", "Ana            "},
      {"spaces around are kept", " Ana ", " Ana           "},
      {"fifteen characters", "Maximiliano Paz", "Maximiliano Paz"},
      {"twenty characters", "Bartolomeu Dos Ramos", "Bartolomeu Dos "},
      {"accented letters", std::string("José Núñez"_cp), "José Núñez     "_cp},
      {"Spanish marks", std::string("¡Olé! ¿Güi?"_cp), "¡Olé! ¿Güi?    "_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.install();
    playerName.assign(DEFAULT_PLAYER_NAME);
    screen.keys(c.typed + "\r").keys("5\r");
    run();
    EXPECT_EQ(std::string(playerName.view()), std::string(c.stored));
    EXPECT_EQ(mineCount, 5);
    // The echo shows the whole line as typed, even beyond the 15 kept.
    expectText(33, 14, c.typed, ENTRY_COLOR);
    // The typed text has one byte per character, so its size is its width: "Ana" ends before
    // column 36, and the row must be blank from there on.
    const int end = 33 + static_cast<int>(c.typed.size());
    EXPECT_EQ(rowString(14, end, TEXT_COLUMNS), std::string(TEXT_COLUMNS - end + 1, ' '));
    expectText(33, 15, "~~~~~~~~~~~~~~~", 10);
  }
}

// Up to one mine fewer than the board has cells (769 on the board of 35 x 22).
TEST_F(PlayerSettingsTest, TheMineCountIsReadUntilItIsZeroToOneFewerThanTheCells) {
  const std::string most = std::to_string(MAX_MINES), tooMany = std::to_string(MAX_MINES + 1);
  struct Case {
    std::string typed;
    bool accepted;
    std::uint16_t count;  // when accepted
  } cases[] = {
      {most, true, MAX_MINES},
      {"0", true, 0},
      {"65536", true, 0},  // its low 16 bits
      {std::to_string(65536 + MAX_MINES), true, MAX_MINES},
      {"  42", true, 42},      // leading blanks
      {"12 minas", true, 12},  // the rest of the line is dropped
      {"-65536", true, 0},
      {tooMany, false, 0},
      {"65535", false, 0},
      {"-1", false, 0},  // 65535 in 16 bits
      {"abc", false, 0},
      {"-", false, 0},
      {"12abc", false, 0},
      {"99999999999", false, 0},  // beyond 32 bits, and fills the field
      {"2147483648", false, 0},
  };
  constexpr std::uint16_t RETRY = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.install();
    mineCount = 123;
    screen.keys("\r").keys(c.typed + "\r");
    if (!c.accepted) {
      screen.then([] {
        // Asked again: the field is blank again and the entry goes there.
        expectText(32, 17, std::string(11, ' '), ENTRY_COLOR);
        expectText(25, 17, "Minas: ", 12);
        expectCursorAt(32, 17);
      });
      screen.keys(std::to_string(RETRY) + "\r");
    }
    run();
    EXPECT_EQ(mineCount, c.accepted ? c.count : RETRY);
    expectText(32, 17, c.accepted ? c.typed : std::to_string(RETRY), ENTRY_COLOR);
    EXPECT_EQ(std::string(playerName.view()), std::string(DEFAULT_PLAYER_NAME));
  }
}

// An empty line is not a refused count: the field is not asked again at column 32. The read goes
// on where Enter left the cursor, at column 1 of the row of tildes, and "42" there does not reach
// them.
TEST_F(PlayerSettingsTest, AnEmptyCountLineMovesTheEntryToTheNextRow) {
  screen.keys("Ana\r").keys("\r").then([] { expectCursorAt(1, 18); }).keys("42\r");
  run();
  EXPECT_EQ(mineCount, 42);
  expectText(1, 18, "42", ENTRY_COLOR);
  expectText(32, 17, std::string(11, ' '), ENTRY_COLOR);
  expectText(32, 18, "~~~", 10);
  EXPECT_EQ(std::string(playerName.view()), "Ana            ");
}

TEST_F(PlayerSettingsTest, TheFormIsTypedOnlyAndLeavesNoClickForTheMenu) {
  screen.keys("Jo").mousePress(MouseButton::LEFT, 33 * 8, 13 * 16).keys("se\r");
  // The last click comes with the last Enter, while no key is awaited.
  screen.mousePress(MouseButton::RIGHT, 32 * 8, 16 * 16).keys("7");
  screen.then([] { mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, 25 * 8, 10 * 16); })
      .key(KEY_ENTER);
  run();
  EXPECT_EQ(playerName.view(), "Jose           ");
  EXPECT_EQ(mineCount, 7);
  expectText(33, 14, "Jose", ENTRY_COLOR);
  EXPECT_TRUE(mouseQueue().empty()) << "a click on the form would act on the menu drawn next";
}

}  // namespace
}  // namespace minas
