// One stored result, and the 22 bytes it takes in MINAS.DAT: the name's
// length, 15 name bytes, then timeSeconds, bombs and points as unsigned
// 16-bit little-endian numbers.
#pragma once

#include <cstdint>

#include "platform/text/cp437.h"
#include "platform/text/short_string.h"

namespace minas {

inline constexpr int PLAYER_NAME_LENGTH = 15;
inline constexpr int MAX_RESULTS = 10;
inline constexpr int RESULT_RECORD_SIZE = 22;
inline constexpr std::uint16_t DEFAULT_RESULT_SECONDS = 7200;
// The most mines a record of MINAS.DAT holds: the file's own limit, which
// the board of any build stays within (the shell checks it).
inline constexpr std::uint16_t MAX_RECORDED_MINES = 769;

using PlayerName = ShortString<PLAYER_NAME_LENGTH>;

inline constexpr std::string_view DEFAULT_PLAYER_NAME = "Anónimo        "_cp;
static_assert(DEFAULT_PLAYER_NAME.size() == PLAYER_NAME_LENGTH, "names are always padded to 15");

struct ResultRecord {
  PlayerName name;
  std::uint16_t timeSeconds = 0;
  std::uint16_t bombs = 0;
  std::uint16_t points = 0;
};

using RecordBytes = std::uint8_t[RESULT_RECORD_SIZE];

void packRecord(const ResultRecord& record, RecordBytes& bytes);
// A length byte above 15 can only come from a file made elsewhere; it is
// read as 15, so that no name reaches past its characters.
ResultRecord unpackRecord(const RecordBytes& bytes);

}  // namespace minas
