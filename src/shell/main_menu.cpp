#include "shell/main_menu.h"

#include "game/author_credit.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace minas {

MenuChoice showMainMenu(const PlayerName& playerName, std::uint16_t mineCount) {
  clearScreen();
  writeAt(55, 1, 8, AUTHOR_CREDIT);
  writeAt(30, 4, 9, "──────[ MENU ]──────"_cp);
  writeAt(26, 9, 10, "1.- Introducir nuevo nombre"_cp);
  writeAt(26, 11, 10, "2.- Ver mejores tiempos"_cp);
  writeAt(26, 13, 10, "3.- Ayuda"_cp);
  writeAt(26, 15, 10, "4.- Jugar"_cp);
  writeAt(26, 18, 10, "0.- Salir"_cp);
  writeAt(26, 22, 15, "Nombre actual: "_cp);
  setTextColor(11);
  write(playerName.view());
  writeAt(26, 24, 15, "Número de minas: "_cp);
  setTextColor(11);  // left in force: the help screen's title uses it
  writeInteger(mineCount);

  // Each code is judged alone: the 0 of an extended key is skipped and its
  // second code then counts like any other.
  for (;;) {
    const std::uint8_t code = readKey();
    if (code >= '0' && code <= '4') return static_cast<MenuChoice>(code - '0');
  }
}

}  // namespace minas
