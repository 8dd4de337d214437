#include "shell/main_menu.h"

#include "game/author_credit.h"
#include "platform/keyboard.h"
#include "platform/text_colors.h"
#include "platform/text_screen.h"

namespace minas {

MenuChoice showMainMenu(const PlayerName& playerName, std::uint16_t mineCount) {
  clearScreen();
  writeAt(55, 1, TEXT_DARK_GREY, AUTHOR_CREDIT);
  writeAt(30, 4, TEXT_LIGHT_BLUE, "──────[ MENU ]──────"_cp);
  writeAt(26, 9, TEXT_LIGHT_GREEN, "1.- Introducir nuevo nombre"_cp);
  writeAt(26, 11, TEXT_LIGHT_GREEN, "2.- Ver mejores tiempos"_cp);
  writeAt(26, 13, TEXT_LIGHT_GREEN, "3.- Ayuda"_cp);
  writeAt(26, 15, TEXT_LIGHT_GREEN, "4.- Jugar"_cp);
  writeAt(26, 18, TEXT_LIGHT_GREEN, "0.- Salir"_cp);
  writeAt(26, 22, TEXT_WHITE, "Nombre actual: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);
  write(playerName.view());
  writeAt(26, 24, TEXT_WHITE, "Número de minas: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);  // left in force: the help screen's title uses it
  writeInteger(mineCount);

  // Each code is judged alone: the 0 of an extended key is skipped and its
  // second code then counts like any other.
  for (;;) {
    const std::uint8_t code = readKey();
    if (code >= '0' && code <= '4') return static_cast<MenuChoice>(code - '0');
  }
}

}  // namespace minas
