#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

void enterPlayerSettings(PlayerName& playerName, std::uint16_t& mineCount);

}  // namespace minas
