// Fault injection into the file layer: fails the n-th call of a kind, or
// stops the process there, to see what a failure or a crash at that step
// leaves; and stamps as coarse as some file systems keep them.
#pragma once

#include <functional>

#include "platform/system/files.h"

namespace minas {

enum FileCall {
  FILE_OPEN,    // openRecordFile, createRecordFile
  FILE_READ,    // readRecord
  FILE_WRITE,   // writeRecord
  FILE_SYNC,    // flushFile, flushDirectory
  FILE_STAMP,   // getFileStamp, setFileStamp
  FILE_CLOSE,   // closeFile
  FILE_DELETE,  // deleteFile
  FILE_RENAME,  // renameFile
  FILE_LOCK,    // lockFile
  FILE_CALL_KINDS
};

struct FileFaults {
  int calls[FILE_CALL_KINDS] = {};   // calls made so far, of each kind
  int failAt[FILE_CALL_KINDS] = {};  // number (from 1) of the call that fails; 0: none
  int error[FILE_CALL_KINDS] = {};   // its errno; 0 means EIO
  // Runs before each call with its kind and number.
  std::function<void(FileCall, int)> before;
  // When above 0, setFileStamp keeps stamps only to a multiple of this many
  // seconds, as a file system with coarse stamps does (FAT keeps 2).
  int stampGranularitySeconds = 0;
  // The directory cannot be locked (as on some network file systems): the
  // lock file is used.
  bool noDirectoryLock = false;
  // The first this many lock calls find the lock held elsewhere.
  int busyLocks = 0;
  // The first this many unlocks find that another writer came in (as on the
  // page without Web Locks): ESTALE, after the lock was let go.
  int staleUnlocks = 0;
  int unlocks = 0;
};

// Puts the file layer under `faults`; nullptr gives it back to POSIX alone.
void setFileFaults(FileFaults* faults);

}  // namespace minas
