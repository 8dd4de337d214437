#include "results/table_key.h"

#include "results/record_scrambling.h"
#include "results/score.h"

namespace minas {

namespace {

constexpr int KEY_COUNT = 256;
// The score of one record may be computed where the logarithm differs in
// its last bit (the page and the desktop): a quotient right at a whole
// number may then truncate to either neighbour, one step of 5 points.
constexpr std::uint16_t POINTS_STEP = 5;

bool pointsFit(std::uint16_t stored, std::uint16_t computed) {
  return stored == computed || stored == static_cast<std::uint16_t>(computed + POINTS_STEP) ||
         stored == static_cast<std::uint16_t>(computed - POINTS_STEP);
}

bool readsEveryRecord(const RecordBytes* records, int count, std::uint8_t key) {
  for (int i = 0; i < count; ++i) {
    ResultRecord plain = unpackRecord(records[i]);
    unscrambleRecord(plain, key);
    if (!isPlausibleRecord(plain, records[i][0])) return false;
  }
  return true;
}

}  // namespace

bool isPlausibleRecord(const ResultRecord& plain, std::uint8_t lengthByte) {
  return lengthByte <= PLAYER_NAME_LENGTH && plain.bombs <= MAX_RECORDED_MINES &&
         pointsFit(plain.points, computePoints(plain.bombs, plain.timeSeconds));
}

TableKeyFit findTableKey(const RecordBytes* records, int count, std::uint8_t stampKey, std::uint8_t& key) {
  if (readsEveryRecord(records, count, stampKey)) {
    key = stampKey;
    return KEY_OF_STAMP;
  }
  int fits = 0;
  for (int k = 0; k < KEY_COUNT; ++k) {
    const auto candidate = static_cast<std::uint8_t>(k);
    if (candidate == stampKey || !readsEveryRecord(records, count, candidate)) continue;
    key = candidate;
    if (++fits > 1) break;
  }
  return fits == 1 ? KEY_FOUND : NO_KEY;
}

}  // namespace minas
