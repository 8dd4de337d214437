#include "shell/main_menu.h"

#include "game/author_credit.h"
#include "platform/keyboard.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class MainMenuTest : public HeadlessTest {
 protected:
  PlayerName name() {
    PlayerName n;
    n.assign(DEFAULT_PLAYER_NAME);
    return n;
  }
};

TEST_F(MainMenuTest, DrawsEveryLineAtItsPlaceInItsColour) {
  screen.key('1');
  showMainMenu(name(), 37);
  const PlacedText lines[] = {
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
  expectScreenHolds(lines);
  EXPECT_EQ(textScreen().color, 11) << "the help screen's title relies on it";
}

TEST_F(MainMenuTest, TheCreditIs25Characters) { EXPECT_EQ(AUTHOR_CREDIT.size(), 25u); }

TEST_F(MainMenuTest, OnlyDigitsZeroToFourChoose) {
  struct Case {
    const char* name;
    std::string keys;
    MenuChoice choice;
  } cases[] = {
      {"plain digit", "4", MENU_PLAY},
      {"other keys ignored", "\x1b\r a59/\x08" "2", MENU_BEST_TIMES},
      {"quit", "0", MENU_QUIT},
      {"extended key with a digit as second code", std::string("\0" "3", 2), MENU_HELP},
      {"cursor key ignored", std::string("\0H1", 3), MENU_SETTINGS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.keys(c.keys);
    EXPECT_EQ(showMainMenu(name(), 0), c.choice);
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(MainMenuTest, KeysAfterTheChoiceStayForTheNextReader) {
  keyQueue().push('0');
  keyQueue().push('x');
  EXPECT_EQ(showMainMenu(name(), 0), MENU_QUIT);
  EXPECT_EQ(readKey(), 'x');
}

}  // namespace
}  // namespace minas
