#include "results/table_key.h"

#include "results/record_scrambling.h"
#include "results/score.h"

namespace minas {

namespace {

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
  fits.set();
}

void TableKeyChoice::see(const RecordBytes& record) {
  // Most keys fail at the first record or two, so a long table costs one
  // check per record for each key still in the running.
  if (fits.none()) return;
  for (int k = 0; k < KEY_COUNT; ++k) {
    if (fits[k] && !fitsUnder(record, static_cast<std::uint8_t>(k))) fits[k] = false;
  }
}

std::uint8_t TableKeyChoice::chosenKey() const {
  if (fits[stampKey] || fits.count() != 1) return stampKey;
  for (int k = 0; k < KEY_COUNT; ++k) {
    if (fits[k]) return static_cast<std::uint8_t>(k);
  }
  return stampKey;
}

}  // namespace minas
