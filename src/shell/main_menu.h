// The main menu: its choices, drawn and read as a digit.
#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

enum MenuChoice { MENU_QUIT = 0, MENU_SETTINGS = 1, MENU_BEST_TIMES = 2, MENU_HELP = 3, MENU_PLAY = 4 };

// Draws the menu and waits for a digit 0 to 4, a click on an option, or a
// pad's choice of the option it highlights.
MenuChoice showMainMenu(const PlayerName& playerName, std::uint16_t mineCount);

}  // namespace minas
