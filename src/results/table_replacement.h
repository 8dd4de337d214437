// Replacing MINAS.DAT so that no result is ever lost: under a lock that
// every copy of the game takes, the new table is written whole to
// MINAS.TMP, given its stamp, flushed to disk and renamed over MINAS.DAT in
// one step. A crash or a failure at any step leaves either the old or the
// new table, never a part of one.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "results/result_record.h"
#include "results/results_reader.h"

namespace minas {

inline constexpr char TEMPORARY_FILE_NAME[] = "MINAS.TMP";
// Where a damaged MINAS.DAT is kept before start-up replaces it.
inline constexpr char DAMAGED_FILE_NAME[] = "MINAS.BAD";
// Locked, never replaced: MINAS.DAT itself is replaced by every recording,
// so a copy waiting on a lock of it would get the lock of a file that is
// already gone.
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

// Writes `table` through MINAS.TMP, replaces MINAS.DAT with it, and lets go
// of the lock. With `keepOldAsDamaged` the old MINAS.DAT becomes MINAS.BAD.
// Fatal on failure, after putting back what it can.
void finishResultsUpdate(ResultsUpdate& update, const ResultsTable& table, bool keepOldAsDamaged);

// Lets go of the lock (and of an open MINAS.DAT) without changing anything.
void cancelResultsUpdate(ResultsUpdate& update);

// Closes what is open, removes MINAS.TMP, lets go of the lock, then ends
// the program with the run-time error report.
[[noreturn]] void failResultsUpdate(ResultsUpdate& update, FileError error, const char* operation,
                                    const char* fileName, bool writing);

}  // namespace minas
