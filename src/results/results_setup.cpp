#include "results/results_setup.h"

#include <cerrno>

#include "results/results_update.h"

namespace minas {

bool isResultsFileValid(const ResultsReader& reader) { return !reader.failed(); }

namespace {

enum FileState { FILE_VALID, FILE_MISSING, FILE_DAMAGED };

// Errors of the first open that mean a name is there but is no file this
// game can read: it is put aside like a damaged file. A file that only its
// permission keeps from the player is fine, and others (no memory, no
// descriptors) say nothing about the file: they end the program instead.
bool isUnusableFile(FileError e) { return e == ELOOP || e == EINVAL; }

// Looks at MINAS.DAT, and counts it when it is valid. The file is closed
// again in every case.
FileState examineResultsFile(ResultsUpdate& update, std::uint16_t& recordCount) {
  ResultsReader& reader = update.oldTable;
  if (!reader.open()) {
    if (reader.failedStep == READING_OPEN) {
      if (reader.error == ENOENT) return FILE_MISSING;
      if (isUnusableFile(reader.error)) return FILE_DAMAGED;
    }
    // A record cut short is damage; any other failure says nothing of the file.
    if (reader.failedStep != READING_RECORD) failReadingOldTable(update);
  }
  const bool valid = isResultsFileValid(reader);
  if (!reader.close()) failReadingOldTable(update);
  if (!valid) return FILE_DAMAGED;
  recordCount = reader.count;
  return FILE_VALID;
}

// A MINAS.TMP left by a copy that ended in its recording (a crash, a kill)
// is removed under the lock, where no recording can be running. One that
// cannot be removed is left to the next recording, which replaces it.
// Under a lock held elsewhere it is the file of a copy recording now, or
// stopped in its recording for who knows how long: left alone, and the
// start does not wait for it.
void removeLeftTemporaryFile() {
  FileStamp stamp;
  if (getNameStamp(TEMPORARY_FILE_NAME, stamp) != 0) return;
  ResultsUpdate update;
  if (!tryResultsUpdate(update)) return;
  (void)deleteFile(TEMPORARY_FILE_NAME);
  cancelResultsUpdate(update);
}

}  // namespace

void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount) {
  removeLeftTemporaryFile();
  // Most starts find a valid file and only read it, without the lock: a
  // writer replaces the file in one step, so a reader sees the old one or
  // the new one, whole. A read-only directory is then no obstacle.
  ResultsUpdate reading;  // holds no lock
  if (examineResultsFile(reading, recordCount) == FILE_VALID) return;

  // Another copy may be making the file at this moment: look again under
  // the lock before replacing anything.
  for (int tries = 1;; ++tries) {
    if (tries > UPDATE_TRIES) reportOvertakenUpdate();
    ResultsUpdate update;
    beginResultsUpdate(update);
    const FileState state = examineResultsFile(update, recordCount);
    if (state == FILE_VALID) {
      cancelResultsUpdate(update);
      return;
    }
    ResultsTable table;
    table.records[0] = defaultRecord;
    table.count = 1;
    if (finishResultsUpdate(update, table, state == FILE_DAMAGED)) break;
  }
  recordCount = 1;
}

}  // namespace minas
