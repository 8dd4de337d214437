#include "results/result_ranking.h"

#include <cerrno>

#include "results/results_reader.h"
#include "results/results_update.h"

namespace minas {

namespace {

// One try at the recording; false when it must be made again (see
// finishResultsUpdate).
bool tryRecording(const ResultRecord& result, std::uint16_t& recordCount) {
  ResultsUpdate update;
  beginResultsUpdate(update);
  ResultsReader& reader = update.oldTable;
  // A table removed since start-up (on the page: the site's data cleared)
  // is an empty one: the result is not lost with it.
  const bool missing = !reader.open() && reader.failedStep == READING_OPEN && reader.error == ENOENT;
  if (reader.failed() && !missing) failReadingOldTable(update);

  // The new result goes before the first old record that it beats or ties.
  ResultsTable table;
  bool placed = false;
  ResultRecord old;
  while (table.count < MAX_RESULTS && reader.next(old)) {
    if (!placed && old.points <= result.points) {
      table.records[table.count++] = result;
      placed = true;
      if (table.count == MAX_RESULTS) break;
    }
    table.records[table.count++] = old;
  }
  if (reader.failed() && !missing) failReadingOldTable(update);  // a record given from the file
  if (!placed && table.count < MAX_RESULTS) table.records[table.count++] = result;
  if (!missing && !reader.close()) failReadingOldTable(update);

  if (!finishResultsUpdate(update, table, false)) return false;
  recordCount = static_cast<std::uint16_t>(table.count);
  return true;
}

}  // namespace

void recordResult(ResultRecord result, std::uint16_t& recordCount) {
  for (int tries = 1; !tryRecording(result, recordCount); ++tries) {
    if (tries == UPDATE_TRIES) reportOvertakenUpdate();
  }
}

}  // namespace minas
