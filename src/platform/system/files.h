// Files of fixed-size records in the current directory, as the results table
// keeps them, and the steps that let a table be replaced without ever being
// lost: a file's last-write stamp, flushing to disk, renaming in one step,
// flushing the directory, and a lock that copies of the game share.
//
// Every operation returns 0 or the errno value of its failure; which
// failures are fatal is the caller's business.
#pragma once

#include <cstdint>

namespace minas {

using FileError = int;  // 0, or an errno value

// A file's last-write time as the file system keeps it: UTC, since 1970.
struct FileStamp {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct RecordFile {
  int descriptor = -1;
  int recordSize = 0;

  bool isOpen() const { return descriptor >= 0; }
};

struct FileLock {
  int descriptor = -1;
  // The lock file to remove, when one was needed; after a failure, set
  // when it was the lock file that failed.
  const char* fileName = nullptr;
  int plantedRemoved = 0;  // things planted at the lock file's name removed so far
  // Set before lockFile by a caller that only looks whether the directory
  // can be locked: where the lock is no file system's (the page's storage),
  // nothing is taken.
  bool probeOnly = false;
};

// An existing regular file, for reading, at its start. A directory at the
// name gives EISDIR, anything else that is not a regular file EINVAL. The
// open does not wait: a FIFO at the name cannot hang the game.
[[nodiscard]] FileError openRecordFile(RecordFile& file, const char* name, int recordSize);

// A new, empty file, for writing. Whatever stands at the name is removed
// first and the file is made anew with O_EXCL, so a link planted there is
// replaced, never written through; a directory there gives EISDIR.
[[nodiscard]] FileError createRecordFile(RecordFile& file, const char* name, int recordSize);

// One whole record; a record cut short by the end of the file gives ENODATA.
[[nodiscard]] FileError readRecord(RecordFile& file, std::uint8_t* bytes);
[[nodiscard]] FileError writeRecord(RecordFile& file, const std::uint8_t* bytes);
[[nodiscard]] FileError atEndOfFile(RecordFile& file, bool& atEnd);
// The open file's length in bytes, whatever has been read of it.
[[nodiscard]] FileError getFileSize(RecordFile& file, std::int64_t& bytes);
// The file is closed even when the close reports a failure.
[[nodiscard]] FileError closeFile(RecordFile& file);

[[nodiscard]] FileError deleteFile(const char* name);
// Replaces `to` in one step, if it exists.
[[nodiscard]] FileError renameFile(const char* from, const char* to);

[[nodiscard]] FileError getFileStamp(RecordFile& file, FileStamp& stamp);
// When the name was last given to what stands there (made, renamed to it),
// without following a link; ENOENT when nothing stands there.
[[nodiscard]] FileError getNameStamp(const char* name, FileStamp& stamp);
[[nodiscard]] FileError setFileStamp(RecordFile& file, const FileStamp& stamp);

// Data of the file on disk (fsync).
[[nodiscard]] FileError flushFile(RecordFile& file);
// The names in the current directory on disk, after a create or rename.
[[nodiscard]] FileError flushDirectory();

// The current directory's absolute name, for reports; "." when it cannot
// be told in `size` bytes.
void currentDirectoryName(char* name, int size);

// Takes the lock of the current directory for this process alone, which
// leaves nothing on disk. Held elsewhere, it waits a moment (LOCK_WAIT_MS,
// less when a signal comes) and gives EWOULDBLOCK, so that the caller can
// keep its window alive between tries with the same `lock`. Where the file
// system cannot lock a directory (some network ones), a lock file `name` is
// made for the time of the lock and removed after it; whatever else stands
// at that name is removed first, never followed or written through, and
// more than a few such things in one wait give up the wait.
[[nodiscard]] FileError lockFile(FileLock& lock, const char* name);
inline constexpr int LOCK_WAIT_MS = 50;
// Lets go of the lock. ESTALE where no lock could keep other writers out
// (the web page without Web Locks) and one wrote while this one held it:
// what was written under the lock is then not kept, and the caller makes
// its update again.
FileError unlockFile(FileLock& lock);

// The file layer in use, as a table of plain functions: the game runs the
// POSIX one; a test installs a table of its own that counts calls, fails
// or stops at a chosen one, and otherwise hands on to the POSIX table.
struct FileOperations {
  FileError (*openRecordFile)(RecordFile&, const char*, int);
  FileError (*createRecordFile)(RecordFile&, const char*, int);
  FileError (*readRecord)(RecordFile&, std::uint8_t*);
  FileError (*writeRecord)(RecordFile&, const std::uint8_t*);
  FileError (*atEndOfFile)(RecordFile&, bool&);
  FileError (*closeFile)(RecordFile&);
  FileError (*deleteFile)(const char*);
  FileError (*renameFile)(const char*, const char*);
  FileError (*getFileStamp)(RecordFile&, FileStamp&);
  FileError (*setFileStamp)(RecordFile&, const FileStamp&);
  FileError (*flushFile)(RecordFile&);
  FileError (*flushDirectory)();
  FileError (*lockFile)(FileLock&, const char*);
  FileError (*unlockFile)(FileLock&);
  FileError (*getNameStamp)(const char*, FileStamp&);
  FileError (*getFileSize)(RecordFile&, std::int64_t&);
};

extern const FileOperations POSIX_FILE_OPERATIONS;

// nullptr restores the POSIX table.
void setFileOperations(const FileOperations* operations);

}  // namespace minas
