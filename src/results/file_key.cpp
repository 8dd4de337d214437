#include "results/file_key.h"

namespace minas {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

}  // namespace

StampTime unpackStamp(const FileStamp& stamp) {
  // Whole days since 1970 and the second within the day, rounding toward
  // the past also before 1970.
  std::int64_t days = stamp.seconds / SECONDS_PER_DAY;
  std::int64_t second = stamp.seconds % SECONDS_PER_DAY;
  if (second < 0) {
    second += SECONDS_PER_DAY;
    --days;
  }
  StampTime t;
  t.hour = static_cast<std::uint8_t>(second / 3600);
  t.minute = static_cast<std::uint8_t>(second / 60 % 60);
  t.second = static_cast<std::uint8_t>(second % 60);

  // The civil date of a day count, in eras of 400 years that begin on
  // 1 March, so that the leap day comes last in its year.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
  t.day = static_cast<std::uint8_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  t.month = static_cast<std::uint8_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  t.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

std::uint8_t deriveFileKey(const FileStamp& stamp) {
  const StampTime t = unpackStamp(stamp);
  // The second of the day, times an odd constant near 2^32 / golden ratio;
  // its top byte changes with every second, so neighbouring stamps get
  // unrelated keys.
  const std::uint32_t secondOfDay = t.hour * 3600u + t.minute * 60u + t.second;
  return static_cast<std::uint8_t>((secondOfDay * 0x9E3779B1u) >> 24);
}

FileError resultsFileKey(RecordFile& file, std::uint8_t& key) {
  FileStamp stamp;
  if (FileError e = getFileStamp(file, stamp)) return e;
  key = deriveFileKey(stamp);
  return 0;
}

}  // namespace minas
