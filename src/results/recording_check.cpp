#include "results/recording_check.h"

#include <cerrno>

#include "platform/system/files.h"
#include "results/results_error.h"
#include "results/results_update.h"

namespace minas {

namespace {

// Room for the directory's name as the system gives it (PATH_MAX).
constexpr int DIRECTORY_NAME_SIZE = 4096;
constexpr int PLACE_SIZE = DIRECTORY_NAME_SIZE + 64;

[[noreturn]] void failToKeepResults(FileError error, const char* step) {
  static char directory[DIRECTORY_NAME_SIZE];
  static char place[PLACE_SIZE];
  currentDirectoryName(directory, DIRECTORY_NAME_SIZE);
  int length = 0;
  for (const char* part : {static_cast<const char*>(directory), " (", step, ")"}) {
    for (const char* c = part; *c != 0 && length < PLACE_SIZE - 1; ++c) place[length++] = *c;
  }
  place[length] = 0;
  failResultsFile(error, "keep the results in", place, true);
}

}  // namespace

void checkResultsCanBeKept() {
  ResultsUpdate update;
  update.lock.probeOnly = true;
  // A lock held by another copy means that the directory can be locked and
  // that the copy is making MINAS.TMP there: nothing is left to try, and a
  // copy stopped in its recording holds up no start.
  const FileError locked = lockFile(update.lock, LOCK_FILE_NAME);
  if (locked == EWOULDBLOCK) return;
  if (locked != 0) {
    cancelResultsUpdate(update);
    failToKeepResults(locked, "cannot lock it");
  }
  RecordFile& file = update.temporaryFile;
  const FileError created = createRecordFile(file, TEMPORARY_FILE_NAME, RESULT_RECORD_SIZE);
  if (created == 0) {
    (void)closeFile(file);
    (void)deleteFile(TEMPORARY_FILE_NAME);
  }
  cancelResultsUpdate(update);
  if (created != 0) failToKeepResults(created, "cannot create MINAS.TMP");
}

}  // namespace minas
