/*
 * Drives the main menu with scripted keys, clicks and pad buttons, and checks both the choice it
 * returns and what it draws. Input must be scripted or queued before showMainMenu is called, since
 * it returns only on a choice. An empty script afterwards proves that the menu ignored everything
 * before the deciding event. Checks placed with then() run between two events, while the menu is
 * still on the screen.
 */
#include "shell/main_menu.h"

#include <vector>

#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/text/author_credit.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class MainMenuTest : public HeadlessTest {
 protected:
  // Builds the name that MENU_LINES shows as Anónimo, padded there with blanks to 15 columns.
  PlayerName name() {
    PlayerName n;
    n.assign(DEFAULT_PLAYER_NAME);
    return n;
  }
};

// The menu of a player named Anónimo, with 37 mines.
constexpr PlacedText MENU_LINES[] = {
    {55, 1, 8, AUTHOR_CREDIT},
    {30, 4, 9, "──────[ MENU ]──────"_cp},
    {26, 9, 10, "1.- Introducir nuevo nombre"_cp},
    {26, 11, 10, "2.- Ver mejores tiempos"_cp},
    {26, 13, 10, "3.- Ayuda"_cp},
    {26, 15, 10, "4.- Jugar"_cp},
    {26, 18, 10, "0.- Salir"_cp},
    {26, 22, 15, "Nombre actual: "_cp},
    {41, 22, 11, "Anónimo        "_cp},
    {26, 24, 15, "Número de minas: "_cp},
    {43, 24, 11, "37"_cp},
};

TEST_F(MainMenuTest, DrawsEveryLineAtItsPlaceInItsColour) {
  // The key only lets the menu return; the drawing stays on the screen to be compared.
  screen.key('1');
  showMainMenu(name(), 37);
  expectScreenHolds(MENU_LINES);
  EXPECT_EQ(textScreen().color, 11) << "the help screen's title relies on it";
}

// The keys and clicks of a player without a pad, the pad's keys among
// them, change nothing on the menu.
TEST_F(MainMenuTest, WithoutAPadTheMenuStaysAsDrawn) {
  screen.extendedKey(SCAN_UP).extendedKey(SCAN_DOWN).extendedKey(SCAN_LEFT).keys("\r \x1b\t");
  // The click in the corner hits no option. The move ends at column 26, row 15, on the text of
  // option 4, so merely pointing at an option must not change its look.
  screen.mousePress(MouseButton::LEFT, 0, 0).mouseMove(200, 232);
  screen.then([this] { expectScreenHolds(MENU_LINES); }).key('4');
  EXPECT_EQ(showMainMenu(name(), 37), MENU_PLAY);
  EXPECT_TRUE(screen.scriptEmpty());
}

// Placed at column 55, the credit ends at 79 and leaves the last column free. The farewell's first
// row also counts on this length.
TEST_F(MainMenuTest, TheCreditIs25Characters) { EXPECT_EQ(AUTHOR_CREDIT.size(), 25u); }

// The ignored keys include the nearest neighbours of the range: / comes just before 0 in ASCII,
// and 5 just after 4.
TEST_F(MainMenuTest, OnlyDigitsZeroToFourChoose) {
  struct Case {
    const char* name;
    // Keys holding a zero code are given with their length, as the string would otherwise end
    // there. Some literals are split in two because a digit right after \x08 or \0 would be taken
    // into the escape.
    std::string keys;
    MenuChoice choice;
  } cases[] = {
      {"plain digit", "4", MENU_PLAY},
      {"other keys ignored",
       "\x1b\r a59/\x08"
       "2",
       MENU_BEST_TIMES},
      {"quit", "0", MENU_QUIT},
      {"extended key with a digit as second code",
       std::string("\0"
                   "3",
                   2),
       MENU_HELP},
      {"cursor key ignored", std::string("\0H1", 3), MENU_SETTINGS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.keys(c.keys);
    EXPECT_EQ(showMainMenu(name(), 0), c.choice);
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

// On a French keyboard the number row types & é " ' ( ... à without Shift.
TEST_F(MainMenuTest, TheNumberRowChoosesByItsDigitsWhateverItTypes) {
  struct Case {
    const char* name;
    // The character that arrives and the digit marked on its key. The menu goes by the second, so
    // é, code 130, chooses option 2.
    std::uint8_t typed, rowDigit;
    MenuChoice choice;
  } cases[] = {
      {"& on the key marked 1", '&', '1', MENU_SETTINGS}, {"é on the key marked 2", 130, '2', MENU_BEST_TIMES},
      {"\" on the key marked 3", '"', '3', MENU_HELP},    {"' on the key marked 4", '\'', '4', MENU_PLAY},
      {"à on the key marked 0", 133, '0', MENU_QUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Typed elsewhere, & is not a digit: the menu goes on waiting for one.
    screen.key('&').numberRowKey(c.typed, c.rowDigit);
    EXPECT_EQ(showMainMenu(name(), 0), c.choice);
    // Needed in the first case: if the plain & had chosen option 1 the result would be the same,
    // but the second key would be left over.
    EXPECT_TRUE(screen.scriptEmpty());
    EXPECT_TRUE(keyQueue().empty());
  }
}

// Text pixel of (column, row): 8 x 16 pixels a cell.
int pixelX(int column, int dx = 0) { return (column - 1) * 8 + dx; }
// Row 9 covers pixels 128 to 143, so a dy of 0 to 15 stays inside the cell and one pixel less than
// pixelY(9) belongs to row 8.
int pixelY(int row, int dy = 0) { return (row - 1) * 16 + dy; }

// The clickable area is exactly the text: the 27 characters of option 1 fill columns 26 to 52,
// pixels 200 to 415. Its first and last pixels are both tried.
TEST_F(MainMenuTest, AClickOnAnOptionsTextIsItsDigit) {
  struct Case {
    const char* name;
    int column, row, dx, dy;
    MenuChoice choice;
  } cases[] = {
      {"first character of option 1", 26, 9, 0, 0, MENU_SETTINGS},
      {"last character of option 1", 52, 9, 7, 15, MENU_SETTINGS},
      {"option 2", 40, 11, 3, 3, MENU_BEST_TIMES},
      {"option 3", 34, 13, 7, 8, MENU_HELP},
      {"option 4", 30, 15, 0, 8, MENU_PLAY},
      {"option 0", 26, 18, 4, 4, MENU_QUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.mousePress(MouseButton::LEFT, pixelX(c.column, c.dx), pixelY(c.row, c.dy));
    EXPECT_EQ(showMainMenu(name(), 0), c.choice);
    EXPECT_TRUE(screen.scriptEmpty());
  }
  screen.mousePress(MouseButton::RIGHT, pixelX(30), pixelY(15));
  EXPECT_EQ(showMainMenu(name(), 0), MENU_PLAY) << "either button";
}

TEST_F(MainMenuTest, ClicksBesideTheOptionsAndMovesChooseNothing) {
  const int misses[][2] = {
      {pixelX(25, 7), pixelY(9)},   // just before option 1
      {pixelX(53), pixelY(9)},      // just after it
      {pixelX(35), pixelY(13)},     // after "3.- Ayuda"
      {pixelX(30), pixelY(10)},     // between two options
      {pixelX(30), pixelY(9) - 1},  // the row above option 1
      {pixelX(30), pixelY(22)},     // the player's name
      {pixelX(56), pixelY(1)},      // the credit
  };
  // All the misses are queued before a single showing. If one of them chose something, the menu
  // would return early and leave events in the script.
  for (const auto& m : misses) screen.mousePress(MouseButton::LEFT, m[0], m[1]);
  // The pointer rests on option 4 when 2 is typed, and the key decides.
  screen.mouseMove(pixelX(30), pixelY(15)).key('2');
  EXPECT_EQ(showMainMenu(name(), 0), MENU_BEST_TIMES);
  EXPECT_TRUE(screen.scriptEmpty());
}

// The options' texts, for a page that widens them into bands for a finger.
TEST_F(MainMenuTest, OffersItsOptionsTexts) {
  screen.key('0');
  showMainMenu(name(), 0);
  // Read after the menu has returned: its options remain on offer until another screen is
  // described.
  const ScreenOptions offered = screenOptions();
  ASSERT_EQ(offered.count, 5);
  // Row, first column and length of each text, in the order drawn, with option 0 last.
  const ScreenOption expected[] = {{9, 26, 27}, {11, 26, 23}, {13, 26, 9}, {15, 26, 9}, {18, 26, 9}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(offered.options[i], expected[i]) << i;
  describeScreen("another screen");
  EXPECT_EQ(screenOptions().count, 0) << "a new screen offers none until it says so";
}

TEST_F(MainMenuTest, KeysAfterTheChoiceStayForTheNextReader) {
  keyQueue().push('0');
  keyQueue().push('x');
  // The menu takes keys queued before it opened, and stops reading at the one that chooses.
  EXPECT_EQ(showMainMenu(name(), 0), MENU_QUIT);
  EXPECT_EQ(readKey(), 'x');
}

// The highlight starts on option 4, and a direction that is the pad's first use does not move it.
// With UP, UP, UP it appears on option 4, then goes to 3 and to 2, so A returns the best times. At
// either end further presses leave it in place.
TEST_F(MainMenuTest, APadChoosesTheOptionItsHighlightStandsOn) {
  using enum PadButton;
  struct Case {
    const char* name;
    std::vector<PadButton> buttons;
    MenuChoice choice;
  } cases[] = {
      {"A plays at once", {A}, MENU_PLAY},
      {"and so does Start", {START}, MENU_PLAY},
      {"the first direction only shows where it stands", {DOWN, A}, MENU_PLAY},
      {"down to leave", {DOWN, DOWN, START}, MENU_QUIT},
      {"up to the best times", {UP, UP, UP, A}, MENU_BEST_TIMES},
      {"it stops at the first option", {UP, UP, UP, UP, UP, UP, A}, MENU_SETTINGS},
      {"and at the last", {DOWN, DOWN, DOWN, DOWN, A}, MENU_QUIT},
      {"other buttons choose nothing", {B, X, Y, BACK, LEFT, RIGHT, OTHER, A}, MENU_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag outlasts a showing. Without this reset the DOWN of the third case would move at
    // once to option 0, and A would quit instead of play.
    keyQueue().padUsed = false;  // a pad's first use
    for (const PadButton button : c.buttons) screen.pad(button);
    EXPECT_EQ(showMainMenu(name(), 0), c.choice);
    EXPECT_TRUE(screen.scriptEmpty());
    EXPECT_TRUE(keyQueue().empty());
  }
}

TEST_F(MainMenuTest, TheHighlightShowsOnceAPadIsUsedAndDigitsStillChoose) {
  // Checks all five options, so that a highlight left behind on the previous row fails too.
  const auto expectHighlightOn = [](int row) {
    for (const int optionRow : {9, 11, 13, 15, 18}) {
      SCOPED_TRACE(optionRow);
      const bool on = optionRow == row;
      EXPECT_EQ(rowString(optionRow, 24, 24), on ? "►"_cp : " ");
      // Without an arrow, column 24 must have the colour of column 23 beside it, which the menu
      // never marks.
      EXPECT_EQ(colorAt(24, optionRow), on ? TEXT_YELLOW : colorAt(23, optionRow)) << "a blank as cleared";
      EXPECT_EQ(colorAt(26, optionRow), on ? TEXT_YELLOW : TEXT_LIGHT_GREEN);
      // Column 30 is where the words begin after the digit and its dash, so the label has to
      // change colour along with the digit.
      EXPECT_EQ(colorAt(30, optionRow), on ? TEXT_YELLOW : TEXT_LIGHT_GREEN);
    }
  };
  // X chooses nothing but counts as the first use, so the UP that follows already moves the
  // highlight from option 4 to 3.
  screen.pad(PadButton::X).then([&] { expectHighlightOn(15); });
  screen.pad(PadButton::UP).then([&] {
    expectHighlightOn(13);
    EXPECT_EQ(textScreen().color, TEXT_LIGHT_CYAN) << "left as the menu left it";
  });
  // Typed while option 3 is highlighted: the digit wins over the highlight.
  screen.key('2');
  EXPECT_EQ(showMainMenu(name(), 37), MENU_BEST_TIMES);
  // The next showing has it at once, on "4.- Jugar" again.
  screen.then([&] { expectHighlightOn(15); }).key('0');
  EXPECT_EQ(showMainMenu(name(), 37), MENU_QUIT);
  EXPECT_TRUE(screen.scriptEmpty());
}

}  // namespace
}  // namespace minas
