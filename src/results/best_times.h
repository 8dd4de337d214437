#pragma once

#include <cstdint>

namespace minas {

void showBestTimes(std::uint16_t recordCount);

}  // namespace minas
