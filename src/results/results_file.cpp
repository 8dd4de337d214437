#include "results/results_file.h"

#include <cerrno>

#include "results/results_update.h"

namespace minas {

FileError isResultsFileValid(RecordFile& file, bool& valid) {
  for (;;) {
    bool atEnd = false;
    if (FileError e = atEndOfFile(file, atEnd)) return e;
    if (atEnd) break;
    RecordBytes bytes;
    if (readRecord(file, bytes) != 0) {
      valid = false;
      return 0;
    }
  }
  valid = true;
  return 0;
}

FileError countResults(RecordFile& file, std::uint16_t& count) {
  count = 0;
  for (;;) {
    bool atEnd = false;
    if (FileError e = atEndOfFile(file, atEnd)) return e;
    if (atEnd) return 0;
    RecordBytes bytes;
    if (FileError e = readRecord(file, bytes)) return e;
    ++count;  // counted in 16 bits, as every record count of the game
  }
}

namespace {

enum FileState { FILE_VALID, FILE_MISSING, FILE_DAMAGED };

// Errors of the first open that mean a name is there but is no file this
// game can read: it is put aside like a damaged file. Others (no memory, no
// descriptors) say nothing about the file and end the program instead.
bool isUnusableFile(FileError e) { return e == EACCES || e == EPERM || e == ELOOP || e == EINVAL; }

// Looks at MINAS.DAT, and counts it when it is valid. The file is closed
// again in every case.
FileState examineResultsFile(ResultsUpdate& update, std::uint16_t& recordCount) {
  RecordFile& file = update.oldFile;
  const auto fail = [&](FileError e, const char* operation) {
    failResultsUpdate(update, e, operation, RESULTS_FILE_NAME, false);
  };
  const FileError opened = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE);
  if (opened == ENOENT) return FILE_MISSING;
  if (isUnusableFile(opened)) return FILE_DAMAGED;
  if (opened != 0) fail(opened, "open");

  bool valid = false;
  if (FileError e = isResultsFileValid(file, valid)) fail(e, "read");
  if (FileError e = closeFile(file)) fail(e, "close");
  if (!valid) return FILE_DAMAGED;

  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) fail(e, "open");
  if (FileError e = countResults(file, recordCount)) fail(e, "read");
  if (FileError e = closeFile(file)) fail(e, "close");
  return FILE_VALID;
}

}  // namespace

void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount) {
  // Most starts find a valid file and only read it, without the lock: a
  // writer replaces the file in one step, so a reader sees the old one or
  // the new one, whole. A read-only directory is then no obstacle.
  ResultsUpdate reading;  // holds no lock
  if (examineResultsFile(reading, recordCount) == FILE_VALID) return;

  // Another copy may be making the file at this moment: look again under
  // the lock before replacing anything.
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
  finishResultsUpdate(update, table, state == FILE_DAMAGED);
  recordCount = 1;
}

}  // namespace minas
