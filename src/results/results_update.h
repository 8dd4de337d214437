// The results update, the one way MINAS.DAT is written: so that no result
// is ever lost, under a lock that every copy of the game takes, the new
// table is written whole to MINAS.TMP, given its stamp, flushed to disk and
// renamed over MINAS.DAT in one step. A crash or a failure at any step leaves either the old or the
// new table, never a part of one.
#pragma once

#include <cstdint>

#include "platform/system/files.h"
#include "results/result_record.h"
#include "results/results_reader.h"

namespace minas {

inline constexpr char TEMPORARY_FILE_NAME[] = "MINAS.TMP";
// Where damaged tables are kept before start-up replaces them: the first
// free name, or when all are taken the one kept longest ago, so that one
// damaged file never buries another.
inline constexpr int DAMAGED_COPIES = 10;
inline constexpr const char* DAMAGED_COPY_NAMES[DAMAGED_COPIES] = {"MINAS.BAD", "MINAS.BA1", "MINAS.BA2", "MINAS.BA3",
                                                                   "MINAS.BA4", "MINAS.BA5", "MINAS.BA6", "MINAS.BA7",
                                                                   "MINAS.BA8", "MINAS.BA9"};
// Only where the file system cannot lock the directory itself: the lock
// file, there while a recording runs (platform/system/files.h, lockFile).
inline constexpr char LOCK_FILE_NAME[] = "MINAS.LCK";

// Plain (unscrambled) records, best first.
struct ResultsTable {
  ResultRecord records[MAX_RESULTS];
  int count = 0;
};

// What one update holds, so that a failure can let go of all of it.
struct ResultsUpdate {
  FileLock lock;
  ResultsReader oldTable;    // MINAS.DAT while it is read
  RecordFile temporaryFile;  // MINAS.TMP while it is written
  bool temporaryExists = false;
};

// Waits for the lock; fatal on failure.
void beginResultsUpdate(ResultsUpdate& update);
// Takes the lock if no other copy holds it, after a moment at most; false
// when one does. Fatal on any other failure.
bool tryResultsUpdate(ResultsUpdate& update);

// Writes `table` through MINAS.TMP, replaces MINAS.DAT with it, and lets go
// of the lock. With `keepOldAsDamaged` the old MINAS.DAT is kept under the
// name chooseDamagedCopyName() gives.
// Fatal on failure, after putting back what it can. False when the update
// was not kept because another writer came in where no lock kept it out
// (platform/system/files.h, unlockFile): the caller makes it again from the start.
// Updates overtaken this many times in a row end in the run-time error
// report (reportOvertakenUpdate) rather than trying for ever.
inline constexpr int UPDATE_TRIES = 100;
[[noreturn]] void reportOvertakenUpdate();
[[nodiscard]] bool finishResultsUpdate(ResultsUpdate& update, const ResultsTable& table, bool keepOldAsDamaged);

// The name for the next damaged table kept, one of DAMAGED_COPY_NAMES; on
// a failure to look at one, its errno value, with `name` the name.
[[nodiscard]] FileError chooseDamagedCopyName(const char*& name);

// Lets go of the lock (and of an open MINAS.DAT) without changing anything.
void cancelResultsUpdate(ResultsUpdate& update);

// Closes what is open, removes MINAS.TMP, lets go of the lock, then ends
// the program with the run-time error report.
[[noreturn]] void failResultsUpdate(ResultsUpdate& update, FileError error, const char* operation, const char* fileName,
                                    bool writing);
// The same for a failure of reading MINAS.DAT, the old table.
[[noreturn]] void failReadingOldTable(ResultsUpdate& update);

}  // namespace minas
