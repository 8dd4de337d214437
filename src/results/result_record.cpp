/*
 * Converts a result between its struct and the fixed byte layout of the file. Scrambling is no
 * part of this: the bytes carry whatever values the struct holds, so a record read from the file
 * still has to be unscrambled after unpacking.
 */
#include "results/result_record.h"

#include <algorithm>

namespace minas {

namespace {

constexpr int NAME_OFFSET = 1;
constexpr int TIME_OFFSET = NAME_OFFSET + PLAYER_NAME_LENGTH;
constexpr int MINES_OFFSET = TIME_OFFSET + 2;
constexpr int POINTS_OFFSET = MINES_OFFSET + 2;
// Each offset builds on the one before, so a changed name length stops the build here until the
// record size agrees.
static_assert(POINTS_OFFSET + 2 == RESULT_RECORD_SIZE);

// Low byte first: 7200 is 0x1C20 and is stored as 0x20, 0x1C.
void putNumber(RecordBytes& bytes, int offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t getNumber(const RecordBytes& bytes, int offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

void packRecord(const ResultRecord& record, RecordBytes& bytes) {
  bytes[0] = record.name.length;
  // All 15 characters are copied whatever the length says.
  for (int i = 0; i < PLAYER_NAME_LENGTH; ++i) bytes[NAME_OFFSET + i] = static_cast<std::uint8_t>(record.name.chars[i]);
  putNumber(bytes, TIME_OFFSET, record.timeSeconds);
  putNumber(bytes, MINES_OFFSET, record.bombs);
  putNumber(bytes, POINTS_OFFSET, record.points);
}

ResultRecord unpackRecord(const RecordBytes& bytes) {
  ResultRecord record;
  record.name.length = std::min<std::uint8_t>(bytes[0], PLAYER_NAME_LENGTH);
  for (int i = 0; i < PLAYER_NAME_LENGTH; ++i) record.name.chars[i] = static_cast<char>(bytes[NAME_OFFSET + i]);
  record.timeSeconds = getNumber(bytes, TIME_OFFSET);
  record.bombs = getNumber(bytes, MINES_OFFSET);
  record.points = getNumber(bytes, POINTS_OFFSET);
  return record;
}

}  // namespace minas
