// Menu option 1: the player's name and the number of mines for the next games.
#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// Asks for the name, then for the mine count until it is 0 to MAX_MINES.
// An empty name line keeps `playerName`; any other line becomes the name,
// cut or padded with spaces to PLAYER_NAME_LENGTH characters.
void enterPlayerSettings(PlayerName& playerName, std::uint16_t& mineCount);

}  // namespace minas
