/*
 * Reads and writes fixed-size records through POSIX descriptors, returning 0 or an errno value.
 * openRecordFile or createRecordFile fills in the descriptor and record size that the later calls
 * rely on, until closeFile sets the descriptor to -1. Most operations first pass through
 * injectedFailure, so a test can make a chosen call fail.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace minas {

namespace {

// Not owned; while null, nothing is counted or injected.
FileFaults* faults = nullptr;

// Counts the call; the error the test wants it to fail with, or 0.
FileError injectedFailure(FileCall call) {
  if (faults == nullptr) return 0;
  // Counted before comparing: from a counter at 0, failAt 2 fails the second call of that kind.
  const int number = ++faults->calls[call];
  // The hook runs before the real call, and also for a call that is about to fail.
  if (faults->before) faults->before(call, number);
  if (faults->failAt[call] != number) return 0;
  return faults->error[call] != 0 ? faults->error[call] : EIO;
}

// Someone else's planted name may come back between our unlink and our
// exclusive create; a few tries tell a race from a stubborn attacker.
constexpr int CREATE_ATTEMPTS = 3;

}  // namespace

void setFileFaults(FileFaults* f) { faults = f; }

FileError openRecordFile(RecordFile& file, const char* name, int recordSize) {
  if (FileError e = injectedFailure(FILE_OPEN)) return e;
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. The type is then
  // checked on the descriptor, not by looking the name up again.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  FileError e = 0;
  if (::fstat(fd, &st) != 0) {
    // Saved at once, since the close below may overwrite errno.
    e = errno;
  } else if (S_ISDIR(st.st_mode)) {
    e = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    e = EINVAL;
  }
  if (e != 0) {
    ::close(fd);
    return e;
  }
  // Set only on success; a failed open leaves `file` as it was.
  file.descriptor = fd;
  file.recordSize = recordSize;
  return 0;
}

FileError createRecordFile(RecordFile& file, const char* name, int recordSize) {
  if (FileError e = injectedFailure(FILE_OPEN)) return e;
  for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
    // unlink removes a symbolic link itself, not what it points to; on a
    // directory it fails (EISDIR on Linux, EPERM elsewhere).
    if (::unlink(name) != 0 && errno != ENOENT) return errno;
    // O_EXCL refuses a name that exists, so success means a newly made file.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.descriptor = fd;
      file.recordSize = recordSize;
      return 0;
    }
    // Only a name that reappeared is worth another round.
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

FileError readRecord(RecordFile& file, std::uint8_t* bytes) {
  if (FileError e = injectedFailure(FILE_READ)) return e;
  int done = 0;
  // A read may return less than asked: if 60 of 100 bytes arrive, the next asks for 40 at bytes +
  // 60.
  while (done < file.recordSize) {
    const ssize_t n = ::read(file.descriptor, bytes + done, static_cast<size_t>(file.recordSize - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // The file ended before or inside the record; in the second case `bytes` is partly filled.
    if (n == 0) return ENODATA;
    done += static_cast<int>(n);
  }
  return 0;
}

// On failure part of the record may already be in the file, with the position moved past it.
FileError writeRecord(RecordFile& file, const std::uint8_t* bytes) {
  if (FileError e = injectedFailure(FILE_WRITE)) return e;
  int done = 0;
  while (done < file.recordSize) {
    const ssize_t n = ::write(file.descriptor, bytes + done, static_cast<size_t>(file.recordSize - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this a write that makes no progress would loop forever.
    if (n == 0) return ENOSPC;
    done += static_cast<int>(n);
  }
  return 0;
}

FileError atEndOfFile(RecordFile& file, bool& atEnd) {
  struct stat st;
  if (::fstat(file.descriptor, &st) != 0) return errno;
  // Moving by 0 from the current place only reports the position.
  const off_t position = ::lseek(file.descriptor, 0, SEEK_CUR);
  if (position < 0) return errno;
  atEnd = position >= st.st_size;
  return 0;
}

FileError closeFile(RecordFile& file) {
  // Taken first, yet the real close still runs, so an injected failure does not leak the
  // descriptor.
  const FileError injected = injectedFailure(FILE_CLOSE);
  // POSIX leaves the descriptor closed after a failed close; retrying could
  // close someone else's.
  const int result = ::close(file.descriptor);
  const FileError e = result != 0 ? errno : 0;
  file.descriptor = -1;
  return injected != 0 ? injected : e;
}

FileError deleteFile(const char* name) {
  if (FileError e = injectedFailure(FILE_DELETE)) return e;
  return ::unlink(name) == 0 ? 0 : errno;
}

FileError renameFile(const char* from, const char* to) {
  if (FileError e = injectedFailure(FILE_RENAME)) return e;
  return ::rename(from, to) == 0 ? 0 : errno;
}

FileError getFileStamp(RecordFile& file, FileStamp& stamp) {
  if (FileError e = injectedFailure(FILE_STAMP)) return e;
  struct stat st;
  if (::fstat(file.descriptor, &st) != 0) return errno;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
  return 0;
}

FileError setFileStamp(RecordFile& file, const FileStamp& stamp) {
  if (FileError e = injectedFailure(FILE_STAMP)) return e;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(stamp.seconds);
  times[1].tv_nsec = stamp.nanoseconds;
  if (faults != nullptr && faults->stampGranularitySeconds > 0) {
    const std::int64_t g = faults->stampGranularitySeconds;
    // Imitates a file system with coarse stamps by rounding down. The remainder takes the sign of
    // the seconds, so negative times need one more step: with g = 2, 7 becomes 6, and -3 becomes
    // -2, then -4.
    std::int64_t kept = stamp.seconds - stamp.seconds % g;
    if (stamp.seconds % g < 0) kept -= g;
    times[1].tv_sec = static_cast<time_t>(kept);
    times[1].tv_nsec = 0;
  }
  return ::futimens(file.descriptor, times) == 0 ? 0 : errno;
}

FileError flushFile(RecordFile& file) {
  // flushDirectory counts under the same FILE_SYNC, so a test's call number runs across both.
  if (FileError e = injectedFailure(FILE_SYNC)) return e;
  return ::fsync(file.descriptor) == 0 ? 0 : errno;
}

FileError flushDirectory() {
  if (FileError e = injectedFailure(FILE_SYNC)) return e;
  // Syncs the current directory, which covers renames of names without a directory part.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  FileError e = ::fsync(fd) == 0 ? 0 : errno;
  // Some file systems cannot flush a directory; the rename is then as
  // durable as they make it.
  if (e == EINVAL) e = 0;
  ::close(fd);
  return e;
}

FileError lockFile(FileLock& lock, const char* name) {
  if (FileError e = injectedFailure(FILE_LOCK)) return e;
  const int fd = ::open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  // Waits until the lock is free; a signal only restarts the wait.
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const FileError e = errno;
    ::close(fd);
    return e;
  }
  lock.descriptor = fd;
  return 0;
}

void unlockFile(FileLock& lock) {
  // A negative descriptor means no lock is held, so unlocking twice does nothing.
  if (lock.descriptor < 0) return;
  ::close(lock.descriptor);  // closing the only descriptor releases the lock
  lock.descriptor = -1;
}

}  // namespace minas
