// What the results tests share: a temporary directory with the headless
// display (HeadlessTest), tables written without the game's own file code
// and read back through its reader, and the file layer's fault seam,
// removed after each test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_record.h"
#include "support/file_faults.h"
#include "support/headless_test.h"

namespace minas {

// A stamp at a known time of day (UTC), and so a known key.
FileStamp stampAt(int hours, int minutes, int seconds, std::int64_t day = 19000);

// A result as a won game gives it: mines and a time for which the score
// rule gives `points` (a record the game would take for damaged otherwise).
ResultRecord makeResult(std::string_view name, std::uint16_t points);
// Exactly these values, whether a game could give them or not.
ResultRecord makeRecord(std::string_view name, std::uint16_t points, std::uint16_t timeSeconds, std::uint16_t mines);
ResultRecord defaultResult();

bool operator==(const ResultRecord& a, const ResultRecord& b);
std::ostream& operator<<(std::ostream& out, const ResultRecord& r);

class ResultsTest : public HeadlessTest {
 protected:
  void TearDown() override;

  // MINAS.DAT holding `records` scrambled with the key of `stamp`, which
  // the file then bears.
  static void writeTable(const std::vector<ResultRecord>& records, const FileStamp& stamp = stampAt(10, 20, 30));
  // MINAS.DAT read as the game reads it: the key from the stamp the file
  // system reports, every record unscrambled with it.
  static std::vector<ResultRecord> readTable();

  // MINAS.DAT's stamp moved from outside (copied without its date,
  // touched), to a time of day whose key differs from that of every stamp
  // the tests write with.
  static void moveTableStamp();
  static void stampTable(const FileStamp& stamp);
  static void writeBytes(const char* name, std::string_view bytes);
  static std::string fileBytes(const char* name);
  static bool exists(const char* name);  // without following a link
  static FileStamp stampOf(const char* name);

  // Installs `faults` for the rest of the test.
  void injectFaults();
  FileFaults faults;
};

}  // namespace minas
