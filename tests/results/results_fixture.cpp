/*
 * Builds result records and MINAS.DAT tables for the results tests and reads them back for
 * comparison. Writing and reading are tied by the file's modification time: writeTable scrambles
 * with the key of the stamp it gives the file, while readTable leaves the choice of key to
 * ResultsReader. Injected faults live in the fixture object and reach the file layer through a
 * pointer that TearDown clears.
 */
#include "results_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>

#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/results_reader.h"
#include "results/score.h"
#include "support/scratch_files.h"

namespace minas {

// Day 0 is 1 January 1970, so 12:00:01 on day 20500 becomes 20500 × 86400 + 43201 = 1771243201 s.
FileStamp stampAt(int hours, int minutes, int seconds, std::int64_t day) {
  return FileStamp{day * 86400 + hours * 3600 + minutes * 60 + seconds, 0};
}

namespace {

// Mines and a time for which the score rule gives `points`, as a won game
// would have them: up to 600 s, where 5 × T may wrap, every time is tried;
// beyond, the points only fall as the time grows.
bool findGame(std::uint16_t points, std::uint16_t& mines, std::uint16_t& timeSeconds) {
  constexpr std::uint16_t WRAPPING_TIMES = 600;
  if (points == 0) {
    mines = 0;
    timeSeconds = 100;
    return true;
  }
  // One mine count reaches only some scores, so lower counts are tried until one fits. A score of
  // 1, no multiple of five, needs a wrap: 5 × 52429 = 262145 = 4 × 65536 + 1.
  for (int m = MAX_RECORDED_MINES; m >= 1; --m) {
    mines = static_cast<std::uint16_t>(m);
    for (timeSeconds = 1; timeSeconds <= WRAPPING_TIMES; ++timeSeconds) {
      if (computePoints(mines, timeSeconds) == points) return true;
    }
    // Binary search for the first time whose points are not above the wanted ones; it relies on
    // the points never rising in this range. The result may still skip past the score, hence the
    // exact comparison after the loop.
    std::uint32_t low = WRAPPING_TIMES + 1, high = 65535;
    while (low < high) {
      const std::uint32_t middle = (low + high) / 2;
      if (computePoints(mines, static_cast<std::uint16_t>(middle)) > points) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    timeSeconds = static_cast<std::uint16_t>(low);
    if (computePoints(mines, timeSeconds) == points) return true;
  }
  return false;
}

}  // namespace

ResultRecord makeResult(std::string_view name, std::uint16_t points) {
  // Kept for the whole process, since a search may try 600 times for each mine count. Each entry
  // holds mines first, then seconds, the reverse of makeRecord's last two parameters.
  static std::map<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>> games;
  auto found = games.find(points);
  if (found == games.end()) {
    std::uint16_t mines = 0, timeSeconds = 0;
    if (!findGame(points, mines, timeSeconds)) ADD_FAILURE() << "no game scores " << points << " points";
    found = games.emplace(points, std::pair{mines, timeSeconds}).first;
  }
  return makeRecord(name, points, found->second.second, found->second.first);
}

ResultRecord makeRecord(std::string_view name, std::uint16_t points, std::uint16_t timeSeconds, std::uint16_t mines) {
  ResultRecord r;
  r.name.assign(name);
  // Pads with spaces until append refuses another, so the name has its full length; operator==
  // compares names too.
  while (r.name.append(' ')) {
  }
  r.points = points;
  r.timeSeconds = timeSeconds;
  r.bombs = mines;
  return r;
}

ResultRecord defaultResult() {
  ResultRecord r;
  r.name.assign(DEFAULT_PLAYER_NAME);
  r.timeSeconds = DEFAULT_RESULT_SECONDS;
  return r;
}

bool operator==(const ResultRecord& a, const ResultRecord& b) {
  return a.name == b.name && a.timeSeconds == b.timeSeconds && a.bombs == b.bombs && a.points == b.points;
}

std::ostream& operator<<(std::ostream& out, const ResultRecord& r) {
  return out << '"' << r.name.view() << "\" " << r.timeSeconds << " s, " << r.bombs << " mines, " << r.points
             << " points";
}

void ResultsTest::TearDown() {
  // The file layer must let go of `faults` before the fixture is destroyed, and the base class
  // then cleans up without injected failures.
  setFileFaults(nullptr);
  HeadlessTest::TearDown();
}

void ResultsTest::writeTable(const std::vector<ResultRecord>& records, const FileStamp& stamp) {
  const std::uint8_t key = deriveFileKey(stamp);
  std::string bytes;
  // A copy, because scrambling works in place and the caller still compares against its plain
  // records.
  for (ResultRecord r : records) {
    scrambleRecord(r, key);
    RecordBytes packed;
    packRecord(r, packed);
    bytes.append(reinterpret_cast<const char*>(packed), RESULT_RECORD_SIZE);
  }
  ASSERT_TRUE(
      writeStampedFile(RESULTS_FILE_NAME, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), stamp))
      << "cannot write " << RESULTS_FILE_NAME;
}

std::vector<ResultRecord> ResultsTest::readTable() {
  std::vector<ResultRecord> records;
  ResultsReader reader;
  if (!reader.open()) {
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // and an empty table returned.
    ADD_FAILURE() << "MINAS.DAT cannot be opened: " << std::strerror(reader.error);
    return records;
  }
  for (ResultRecord r; reader.next(r);) records.push_back(r);
  EXPECT_FALSE(reader.failed()) << (reader.failedStep == READING_RECORD ? "MINAS.DAT is not a whole number of records"
                                                                        : "MINAS.DAT cannot be read")
                                << ": " << std::strerror(reader.error);
  reader.closeQuietly();
  return records;
}

void ResultsTest::moveTableStamp() {
  const FileStamp moved = stampAt(12, 0, 1, 20500);
  const std::uint8_t key = deriveFileKey(moved);
  // The table must already exist. If both stamps gave the same key, the move would go unnoticed
  // and the test would prove nothing.
  ASSERT_NE(key, deriveFileKey(stampOf(RESULTS_FILE_NAME)));
  stampTable(moved);
}

void ResultsTest::stampTable(const FileStamp& stamp) {
  // UTIME_OMIT leaves the access time alone; only the modification time, the source of the key, is
  // set.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(stamp.seconds), stamp.nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, RESULTS_FILE_NAME, times, 0), 0);
}

// Writing also renews the modification time, so a table that must keep its key needs stampTable
// afterwards.
void ResultsTest::writeBytes(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::string ResultsTest::fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name << " cannot be read";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ResultsTest::exists(const char* name) {
  struct stat st;
  // A dangling link or a FIFO counts as existing, which stat or a plain open would not show.
  return lstat(name, &st) == 0;
}

FileStamp ResultsTest::stampOf(const char* name) {
  struct stat st;
  EXPECT_EQ(stat(name, &st), 0) << name;
  return FileStamp{st.st_mtim.tv_sec, static_cast<std::int32_t>(st.st_mtim.tv_nsec)};
}

void ResultsTest::injectFaults() { setFileFaults(&faults); }

}  // namespace minas
