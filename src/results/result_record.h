// One stored result, laid out as the 22 bytes it takes in MINAS.DAT.
#pragma once

#include <cstdint>

#include "platform/cp437.h"
#include "platform/short_string.h"

namespace minas {

inline constexpr int PLAYER_NAME_LENGTH = 15;
inline constexpr int MAX_RESULTS = 10;
inline constexpr int RESULT_RECORD_SIZE = 22;
inline constexpr std::uint16_t DEFAULT_RESULT_SECONDS = 7200;

using PlayerName = ShortString<PLAYER_NAME_LENGTH>;

inline constexpr std::string_view DEFAULT_PLAYER_NAME = "Anónimo        "_cp;

struct ResultRecord {
  PlayerName name;
  std::uint16_t timeSeconds = 0;
  std::uint16_t bombs = 0;
  std::uint16_t points = 0;
};

}  // namespace minas
