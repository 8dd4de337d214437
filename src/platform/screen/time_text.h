// A time as hh:mm:ss, each field at least two digits, taken as unsigned:
// the game's clock on the board and the best times' table both show it.
#pragma once

#include <cstdint>

#include "platform/text/short_string.h"

namespace minas {

// Room for the longest, "65535:65535:65535".
using TimeText = ShortString<3 * 5 + 2>;

TimeText timeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

// A time in words, its parts that are not naught: "6 minutos 25 segundos",
// "1 hora", "0 segundos". Room for "18 horas 12 minutos 15 segundos".
using TimeWords = ShortString<40>;
TimeWords timeWords(std::uint16_t totalSeconds);

// On the text screen at the cursor, in the current colour, with no line end.
void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

}  // namespace minas
