// The one-byte key of a results file, taken from the time of day of its
// last-write stamp. The stamp is read in UTC, so that a change of time zone
// or of daylight-saving time leaves every key, and so every record, as it was.
#pragma once

#include <cstdint>

#include "platform/system/files.h"

namespace minas {

// A stamp as a date and a time of day, in UTC.
struct StampTime {
  std::int32_t year = 1970;
  std::uint8_t month = 1;   // 1 to 12
  std::uint8_t day = 1;     // 1 to 31
  std::uint8_t hour = 0;    // 0 to 23
  std::uint8_t minute = 0;  // 0 to 59
  std::uint8_t second = 0;  // 0 to 59
};

StampTime unpackStamp(const FileStamp& stamp);

// Only the hour, minute and second enter the key.
std::uint8_t deriveFileKey(const FileStamp& stamp);

// The key of the open file, from its stamp as the file system keeps it.
[[nodiscard]] FileError resultsFileKey(RecordFile& file, std::uint8_t& key);

}  // namespace minas
