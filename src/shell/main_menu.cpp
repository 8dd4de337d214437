#include "shell/main_menu.h"

#include "platform/console/click_reading.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/text/author_credit.h"

namespace minas {

namespace {

constexpr int OPTION_COLUMN = 26;

struct MenuOption {
  int row;
  std::string_view text;  // begins with its digit
};

// clang-format off
constexpr MenuOption OPTIONS[] = {
    {9, "1.- Introducir nuevo nombre"_cp}, {11, "2.- Ver mejores tiempos"_cp}, {13, "3.- Ayuda"_cp},
    {15, "4.- Jugar"_cp},                  {18, "0.- Salir"_cp},
};
// clang-format on

// The digit of the option whose text was clicked, or 0 for none.
std::uint8_t optionClicked(const MouseEvent& click) {
  int column = 0, row = 0;
  if (!textCellAt(click, column, row)) return 0;
  for (const MenuOption& option : OPTIONS) {
    const int last = OPTION_COLUMN + static_cast<int>(option.text.size()) - 1;
    if (row == option.row && column >= OPTION_COLUMN && column <= last) {
      return static_cast<std::uint8_t>(option.text[0]);
    }
  }
  return 0;
}

}  // namespace

MenuChoice showMainMenu(const PlayerName& playerName, std::uint16_t mineCount) {
  clearScreen();
  describeScreen("Pantalla de minas: menú principal");
  writeAt(55, 1, TEXT_DARK_GREY, AUTHOR_CREDIT);
  writeAt(30, 4, TEXT_LIGHT_BLUE, "──────[ MENU ]──────"_cp);
  for (const MenuOption& option : OPTIONS) {
    writeAt(OPTION_COLUMN, option.row, TEXT_LIGHT_GREEN, option.text);
    offerOption(ScreenOption{option.row, OPTION_COLUMN, static_cast<int>(option.text.size())});
  }
  writeAt(26, 22, TEXT_WHITE, "Nombre actual: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);
  write(playerName.view());
  writeAt(26, 24, TEXT_WHITE, "Número de minas: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);  // left in force: the help screen's title uses it
  writeInteger(mineCount);

  // Each code is judged alone: the 0 of an extended key is skipped and its
  // second code then counts like any other. A click on an option's text is
  // its digit, and so is a key of the number row whatever the layout types
  // with it: on a French keyboard the key marked 1 types "&".
  for (;;) {
    const KeyOrClick input = readKeyOrClick();
    const std::uint8_t code = input.clicked ? optionClicked(input.click) : input.rowDigit ? input.rowDigit : input.code;
    if (code >= '0' && code <= '4') return static_cast<MenuChoice>(code - '0');
  }
}

}  // namespace minas
