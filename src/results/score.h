// The score of a won game, from its mines and its time.
#pragma once

#include <cstdint>

namespace minas {

// Points of a won game; 0 when it took 0 seconds.
std::uint16_t computePoints(std::uint16_t mines, std::uint16_t timeSeconds);

}  // namespace minas
