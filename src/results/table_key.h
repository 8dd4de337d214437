// Which key reads a table. Every record the game writes holds a name of at
// most 15 characters, at most MAX_MINES mines and the points the score
// rule gives for its mines and time; the points are thus a checksum of the
// record. A table whose stamp was changed from outside (copied without its
// date, restored from a backup, touched) unscrambles under its stamp's key
// to records that fail it, and under its own key to records that pass.
// Only then is another key taken: a table made elsewhere, or of records
// that read as nonsense under every key, is read with its stamp's key and
// shown as it reads.
#pragma once

#include <bitset>
#include <cstdint>

#include "results/result_record.h"

namespace minas {

// As the game writes a record: checked on the plain record and on the
// length byte as it stands in the file (unpackRecord cuts it to 15).
bool isPlausibleRecord(const ResultRecord& plain, std::uint8_t lengthByte);

inline constexpr int KEY_COUNT = 256;

// The keys under which every record seen so far is plausible, one record
// at a time, so that a table of any length is judged without holding it.
struct TableKeyChoice {
  std::uint8_t stampKey = 0;
  std::bitset<KEY_COUNT> fits;  // one bit per key

  void begin(std::uint8_t keyOfStamp);
  void see(const RecordBytes& record);
  // The stamp's key, unless it fails and exactly one other key fits.
  std::uint8_t chosenKey() const;
  bool readBack() const { return chosenKey() != stampKey; }
};

}  // namespace minas
