/*
 * Merges a new result into the stored table and hands the merged table over to replace the old
 * file. The old file is read twice: once to count its records, then again to unscramble and copy
 * them in order, with the new result slipped in on the way.
 */
#include "results/record_result.h"

#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/results_file.h"
#include "results/results_update.h"

namespace minas {

void recordResult(ResultRecord result, std::uint16_t& recordCount) {
  ResultsUpdate update;
  beginResultsUpdate(update);
  RecordFile& file = update.oldFile;
  const auto fail = [&](FileError e, const char* operation) {
    failResultsUpdate(update, e, operation, RESULTS_FILE_NAME, false);
  };

  std::uint16_t count = 0;
  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) fail(e, "open");
  if (FileError e = countResults(file, count)) fail(e, "read");
  if (FileError e = closeFile(file)) fail(e, "close");

  // Counting read to the end, so the file is opened afresh to start at the first record.
  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) fail(e, "open");
  std::uint8_t key = 0;
  if (FileError e = resultsFileKey(file, key)) fail(e, "read the date of");

  // The new result goes before the first old record that it beats or ties;
  // what would stand after the tenth is never read.
  ResultsTable table;
  bool placed = false;
  for (int i = 0; i < count && table.count < MAX_RESULTS; ++i) {
    RecordBytes bytes;
    if (FileError e = readRecord(file, bytes)) fail(e, "read");
    ResultRecord old = unpackRecord(bytes);
    unscrambleRecord(old, key);
    // With old points 50, 40, 30 and a new 40, the new result lands second, ahead of the old 40.
    if (!placed && old.points <= result.points) {
      table.records[table.count++] = result;
      placed = true;
      if (table.count == MAX_RESULTS) break;
    }
    table.records[table.count++] = old;
  }
  // Reached unplaced when every old record read has more points, or there is none; a table already
  // holding ten leaves the result out.
  if (!placed && table.count < MAX_RESULTS) table.records[table.count++] = result;
  if (FileError e = closeFile(file)) fail(e, "close");

  finishResultsUpdate(update, table, false);
  recordCount = static_cast<std::uint16_t>(table.count);
}

}  // namespace minas
