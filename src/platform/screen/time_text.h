// A time as hh:mm:ss, each field at least two digits, taken as unsigned:
// the game's clock on the board and the best times' table both show it.
#pragma once

#include <cstdint>

#include "platform/text/short_string.h"

namespace minas {

// Room for the longest, "65535:65535:65535".
using TimeText = ShortString<3 * 5 + 2>;

TimeText timeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

// On the text screen at the cursor, in the current colour, with no line end.
void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

}  // namespace minas
