// Which key reads a table. Every record the game writes holds a name of at
// most 15 characters, at most MAX_MINES mines and the points the score
// rule gives for its mines and time; the points are thus a checksum of the
// record. A table whose stamp was changed from outside (copied without its
// date, restored from a backup, touched) unscrambles to records that fail
// it, and the one key under which every record passes is its own.
#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// As the game writes a record: checked on the plain record and on the
// length byte as it stands in the file (unpackRecord cuts it to 15).
bool isPlausibleRecord(const ResultRecord& plain, std::uint8_t lengthByte);

enum TableKeyFit {
  KEY_OF_STAMP,  // the stamp's key reads every record (an empty table too)
  KEY_FOUND,     // another key, and only that one, does
  NO_KEY,        // none or several do: the table is damaged
};

// Tries the stamp's key, then all 256. `key` is the one that reads the
// table, when there is one.
TableKeyFit findTableKey(const RecordBytes* records, int count, std::uint8_t stampKey, std::uint8_t& key);

}  // namespace minas
