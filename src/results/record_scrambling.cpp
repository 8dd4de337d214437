#include "results/record_scrambling.h"

namespace minas {

namespace {

// The character at position i (1 to 15) moves by key * (2i + 1) + 73i + 29,
// modulo 256. Two positions i < j differ in their shift by (j - i) * (2key + 73),
// an odd number times 1..14, which is never 0 modulo 256: a run of equal
// characters (the spaces that pad every name) comes out as all different
// bytes, for every key. At one position, every key gives its own shift.
std::uint8_t nameShift(std::uint8_t key, int position) {
  return static_cast<std::uint8_t>(key * (2 * position + 1) + 73 * position + 29);
}

// The numbers move by the key times an odd factor of their own, modulo
// 65536, so that the key reaches their high bytes and no two keys agree.
constexpr std::uint16_t TIME_FACTOR = 40503;
constexpr std::uint16_t MINES_FACTOR = 31161;
constexpr std::uint16_t POINTS_FACTOR = 32587;

std::uint16_t offset(std::uint8_t key, std::uint16_t factor) { return static_cast<std::uint16_t>(key * factor); }

// direction +1 scrambles, -1 unscrambles; the arithmetic wraps the same way.
void moveRecord(ResultRecord& record, std::uint8_t key, int direction) {
  const int length = record.name.length < PLAYER_NAME_LENGTH ? record.name.length : PLAYER_NAME_LENGTH;
  for (int i = 1; i <= length; ++i) {
    char& c = record.name.chars[i - 1];
    c = static_cast<char>(static_cast<std::uint8_t>(c) + direction * nameShift(key, i));
  }
  record.timeSeconds = static_cast<std::uint16_t>(record.timeSeconds + direction * offset(key, TIME_FACTOR));
  record.bombs = static_cast<std::uint16_t>(record.bombs + direction * offset(key, MINES_FACTOR));
  record.points = static_cast<std::uint16_t>(record.points + direction * offset(key, POINTS_FACTOR));
}

}  // namespace

void scrambleRecord(ResultRecord& record, std::uint8_t key) { moveRecord(record, key, +1); }

void unscrambleRecord(ResultRecord& record, std::uint8_t key) { moveRecord(record, key, -1); }

}  // namespace minas
