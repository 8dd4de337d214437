/*
 * Stands between the program and the POSIX file operations so that a test can make a chosen call
 * fail. Most wrappers first ask injectedFailure, which counts the call by kind, and reach the real
 * operation only when it answers 0. Closing and unlocking do their real work in either case and
 * change just the result. The counters and settings live in the test's own FileFaults, which
 * setFileFaults must put in place before a wrapper runs.
 */
#include "support/file_faults.h"

#include <cerrno>

#include "platform/system/posix/lock_file.h"

namespace minas {

namespace {

FileFaults* faults = nullptr;
const FileOperations& posix = POSIX_FILE_OPERATIONS;

// Counts the call; the error the test wants it to fail with, or 0.
FileError injectedFailure(FileCall call) {
  // Counted before the hook and the comparison, so the number is that of the present call. With
  // failAt at 2, the first call passes, the second fails and the third passes again.
  const int number = ++faults->calls[call];
  // The hook runs before failAt is read, so what it changes there already holds for this call.
  if (faults->before) faults->before(call, number);
  if (faults->failAt[call] != number) return 0;
  // An error left at 0 would read as success, so EIO takes its place.
  return faults->error[call] != 0 ? faults->error[call] : EIO;
}

FileError faultyOpenRecordFile(RecordFile& file, const char* name, int recordSize) {
  if (FileError e = injectedFailure(FILE_OPEN)) return e;
  return posix.openRecordFile(file, name, recordSize);
}

FileError faultyCreateRecordFile(RecordFile& file, const char* name, int recordSize) {
  // Shares its counter with opening: an open followed by a create are calls 1 and 2 of FILE_OPEN.
  if (FileError e = injectedFailure(FILE_OPEN)) return e;
  return posix.createRecordFile(file, name, recordSize);
}

FileError faultyReadRecord(RecordFile& file, std::uint8_t* bytes) {
  if (FileError e = injectedFailure(FILE_READ)) return e;
  return posix.readRecord(file, bytes);
}

FileError faultyWriteRecord(RecordFile& file, const std::uint8_t* bytes) {
  if (FileError e = injectedFailure(FILE_WRITE)) return e;
  return posix.writeRecord(file, bytes);
}

// A failed close still closes the file, as the real one does.
FileError faultyCloseFile(RecordFile& file) {
  const FileError injected = injectedFailure(FILE_CLOSE);
  const FileError e = posix.closeFile(file);
  return injected != 0 ? injected : e;
}

FileError faultyDeleteFile(const char* name) {
  if (FileError e = injectedFailure(FILE_DELETE)) return e;
  return posix.deleteFile(name);
}

FileError faultyRenameFile(const char* from, const char* to) {
  if (FileError e = injectedFailure(FILE_RENAME)) return e;
  return posix.renameFile(from, to);
}

FileError faultyGetFileStamp(RecordFile& file, FileStamp& stamp) {
  if (FileError e = injectedFailure(FILE_STAMP)) return e;
  return posix.getFileStamp(file, stamp);
}

FileError faultyGetNameStamp(const char* name, FileStamp& stamp) {
  if (FileError e = injectedFailure(FILE_STAMP)) return e;
  return posix.getNameStamp(name, stamp);
}

FileError faultySetFileStamp(RecordFile& file, const FileStamp& stamp) {
  if (FileError e = injectedFailure(FILE_STAMP)) return e;
  if (faults->stampGranularitySeconds <= 0) return posix.setFileStamp(file, stamp);
  const std::int64_t g = faults->stampGranularitySeconds;
  // Rounds down to a multiple of g and drops the fraction, like a file system with coarse stamps.
  // With g = 2, 5 becomes 4.
  FileStamp kept{stamp.seconds - stamp.seconds % g, 0};
  // The remainder of a negative time is negative, so the line above rounded towards zero: -5 gave
  // -4, and this step brings it to -6.
  if (stamp.seconds % g < 0) kept.seconds -= g;
  return posix.setFileStamp(file, kept);
}

FileError faultyFlushFile(RecordFile& file) {
  if (FileError e = injectedFailure(FILE_SYNC)) return e;
  return posix.flushFile(file);
}

FileError faultyFlushDirectory() {
  if (FileError e = injectedFailure(FILE_SYNC)) return e;
  return posix.flushDirectory();
}

FileError faultyLockFile(FileLock& lock, const char* name) {
  if (FileError e = injectedFailure(FILE_LOCK)) return e;
  // The present call is already counted: with busyLocks at 2, the first two calls find the lock
  // busy and the third goes on.
  if (faults->calls[FILE_LOCK] <= faults->busyLocks) return EWOULDBLOCK;
  if (faults->noDirectoryLock) return lockWithLockFile(lock, name);
  return posix.lockFile(lock, name);
}

// Neither counted nor failed.
FileError faultyAtEndOfFile(RecordFile& file, bool& atEnd) { return posix.atEndOfFile(file, atEnd); }
FileError faultyGetFileSize(RecordFile& file, std::int64_t& bytes) { return posix.getFileSize(file, bytes); }
FileError faultyUnlockFile(FileLock& lock) {
  // The real unlock comes first, so a reported ESTALE does not leave the lock held by this
  // wrapper's doing.
  const FileError e = posix.unlockFile(lock);
  return ++faults->unlocks <= faults->staleUnlocks ? ESTALE : e;
}

// clang-format off
const FileOperations FAULTY_FILE_OPERATIONS = {
    faultyOpenRecordFile,
    faultyCreateRecordFile,
    faultyReadRecord,
    faultyWriteRecord,
    faultyAtEndOfFile,
    faultyCloseFile,
    faultyDeleteFile,
    faultyRenameFile,
    faultyGetFileStamp,
    faultySetFileStamp,
    faultyFlushFile,
    faultyFlushDirectory,
    faultyLockFile,
    faultyUnlockFile,
    faultyGetNameStamp,
    faultyGetFileSize,
};
// clang-format on

}  // namespace

void setFileFaults(FileFaults* f) {
  // Only the pointer is kept, so the caller's object must outlive its use, until another call
  // replaces it or passes null.
  faults = f;
  setFileOperations(f != nullptr ? &FAULTY_FILE_OPERATIONS : nullptr);
}

}  // namespace minas
