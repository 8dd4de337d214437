#include "results/table_key.h"

#include "results/record_scrambling.h"
#include "results/score.h"

namespace minas {

namespace {

constexpr int BITS = 32;
// The score of one record may be computed where the logarithm differs in
// its last bit (the page and the desktop): a quotient right at a whole
// number may then truncate to either neighbour, one step of 5 points.
constexpr std::uint16_t POINTS_STEP = 5;

bool pointsFit(std::uint16_t stored, std::uint16_t computed) {
  return stored == computed || stored == static_cast<std::uint16_t>(computed + POINTS_STEP) ||
         stored == static_cast<std::uint16_t>(computed - POINTS_STEP);
}

bool fitsUnder(const RecordBytes& record, std::uint8_t key) {
  ResultRecord plain = unpackRecord(record);
  unscrambleRecord(plain, key);
  return isPlausibleRecord(plain, record[0]);
}

}  // namespace

bool isPlausibleRecord(const ResultRecord& plain, std::uint8_t lengthByte) {
  return lengthByte <= PLAYER_NAME_LENGTH && plain.bombs <= MAX_RECORDED_MINES &&
         pointsFit(plain.points, computePoints(plain.bombs, plain.timeSeconds));
}

void TableKeyChoice::begin(std::uint8_t keyOfStamp) {
  stampKey = keyOfStamp;
  for (std::uint32_t& word : fits) word = ~std::uint32_t{0};
  fitCount = KEY_COUNT;
}

void TableKeyChoice::see(const RecordBytes& record) {
  // Most keys fail at the first record or two, so a long table costs one
  // check per record for each key still in the running.
  for (int k = 0; fitCount > 0 && k < KEY_COUNT; ++k) {
    const std::uint32_t bit = std::uint32_t{1} << (k % BITS);
    if ((fits[k / BITS] & bit) == 0 || fitsUnder(record, static_cast<std::uint8_t>(k))) continue;
    fits[k / BITS] &= ~bit;
    --fitCount;
  }
}

std::uint8_t TableKeyChoice::chosenKey() const {
  const auto fitsKey = [this](int k) { return (fits[k / BITS] >> (k % BITS) & 1) != 0; };
  if (fitsKey(stampKey) || fitCount != 1) return stampKey;
  for (int k = 0; k < KEY_COUNT; ++k) {
    if (fitsKey(k)) return static_cast<std::uint8_t>(k);
  }
  return stampKey;
}

}  // namespace minas
