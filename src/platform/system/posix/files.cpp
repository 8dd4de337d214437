#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/system/posix/lock_file.h"

namespace minas {

namespace {

// Someone else's planted name may come back between our unlink and our
// exclusive create; a few tries tell a race from a stubborn attacker.
constexpr int CREATE_ATTEMPTS = 3;

FileError posixOpenRecordFile(RecordFile& file, const char* name, int recordSize) {
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  FileError e = 0;
  if (::fstat(fd, &st) != 0) {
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
  file.descriptor = fd;
  file.recordSize = recordSize;
  return 0;
}

FileError posixCreateRecordFile(RecordFile& file, const char* name, int recordSize) {
  for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
    // unlink removes a symbolic link itself, not what it points to; on a
    // directory it fails (EISDIR on Linux, EPERM elsewhere).
    if (::unlink(name) != 0 && errno != ENOENT) return errno;
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.descriptor = fd;
      file.recordSize = recordSize;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A whole record through `transfer(done, left)` (a read or a write of the
// bytes from `done` on), on after a signal and after a part of it; a
// transfer of nothing is `nothingMoved` (the end of the file, a full disk).
template <typename Transfer>
FileError wholeRecord(const RecordFile& file, FileError nothingMoved, Transfer transfer) {
  int done = 0;
  while (done < file.recordSize) {
    const ssize_t n = transfer(done, static_cast<size_t>(file.recordSize - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return nothingMoved;
    done += static_cast<int>(n);
  }
  return 0;
}

FileError posixReadRecord(RecordFile& file, std::uint8_t* bytes) {
  return wholeRecord(file, ENODATA, [&](int done, size_t left) { return ::read(file.descriptor, bytes + done, left); });
}

FileError posixWriteRecord(RecordFile& file, const std::uint8_t* bytes) {
  return wholeRecord(file, ENOSPC, [&](int done, size_t left) { return ::write(file.descriptor, bytes + done, left); });
}

FileError posixAtEndOfFile(RecordFile& file, bool& atEnd) {
  struct stat st;
  if (::fstat(file.descriptor, &st) != 0) return errno;
  const off_t position = ::lseek(file.descriptor, 0, SEEK_CUR);
  if (position < 0) return errno;
  atEnd = position >= st.st_size;
  return 0;
}

FileError posixGetFileSize(RecordFile& file, std::int64_t& bytes) {
  struct stat st;
  if (::fstat(file.descriptor, &st) != 0) return errno;
  bytes = static_cast<std::int64_t>(st.st_size);
  return 0;
}

FileError posixCloseFile(RecordFile& file) {
  // POSIX leaves the descriptor closed after a failed close; retrying could
  // close someone else's.
  const int result = ::close(file.descriptor);
  const FileError e = result != 0 ? errno : 0;
  file.descriptor = -1;
  return e;
}

FileError posixDeleteFile(const char* name) { return ::unlink(name) == 0 ? 0 : errno; }

FileError posixRenameFile(const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; }

FileError posixGetFileStamp(RecordFile& file, FileStamp& stamp) {
  struct stat st;
  if (::fstat(file.descriptor, &st) != 0) return errno;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
  return 0;
}

FileError posixGetNameStamp(const char* name, FileStamp& stamp) {
  struct stat st;
  if (::lstat(name, &st) != 0) return errno;
  stamp.seconds = st.st_ctim.tv_sec;
  stamp.nanoseconds = static_cast<std::int32_t>(st.st_ctim.tv_nsec);
  return 0;
}

FileError posixSetFileStamp(RecordFile& file, const FileStamp& stamp) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(stamp.seconds);
  times[1].tv_nsec = stamp.nanoseconds;
  return ::futimens(file.descriptor, times) == 0 ? 0 : errno;
}

// A symbolic link, a directory, a FIFO or anything else that is not a
// regular file at the lock's name was planted or left there: removed, and
// the name tried again, a few times in one wait.
constexpr int LOCK_FILE_PLANTED_LIMIT = 8;
// The copy that held the lock removes the name as it lets go: each copy
// that waited on that file wakes on a vanished name and opens it anew.
// That is progress, not an attack; only a bound against a loop.
constexpr int LOCK_FILE_VANISHED_TRIES = 64;
constexpr int LOCK_POLL_MS = 5;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

FileError removePlanted(const char* name) {
  if (::unlink(name) == 0 || errno == ENOENT) return 0;
  if (errno == EISDIR || errno == EPERM) return ::rmdir(name) == 0 ? 0 : errno;
  return errno;
}

std::int64_t monotonicMilliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Tries `tryOnce` for up to LOCK_WAIT_MS while it gives EWOULDBLOCK (the
// lock held elsewhere); a signal ends the wait at once.
template <typename Try>
FileError waitAMoment(Try tryOnce) {
  const std::int64_t start = monotonicMilliseconds();
  for (;;) {
    const FileError e = tryOnce();
    if (e != EWOULDBLOCK || monotonicMilliseconds() - start >= LOCK_WAIT_MS) return e;
    struct timespec pause = {0, LOCK_POLL_MS * 1000000L};
    if (::nanosleep(&pause, nullptr) != 0) return EWOULDBLOCK;
  }
}

FileError tryLockFile(FileLock& lock, const char* name) {
  lock.fileName = name;  // what a failure names
  for (int vanished = 0; vanished < LOCK_FILE_VANISHED_TRIES; ++vanished) {
    const int fd = ::open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat held;
    if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      const FileError e = fd < 0 ? errno : EINVAL;
      if (fd >= 0) ::close(fd);
      if (e != ELOOP && e != EISDIR && e != EINVAL && e != ENXIO && e != EMLINK) return e;
      if (++lock.plantedRemoved > LOCK_FILE_PLANTED_LIMIT) return EEXIST;
      if (FileError r = removePlanted(name)) return r;
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const FileError e = errno;
      ::close(fd);
      return e;
    }
    // The lock is only good on the file the name holds.
    struct stat named;
    if (::lstat(name, &named) == 0 && sameFile(named, held)) {
      lock.descriptor = fd;
      lock.fileName = name;
      lock.plantedRemoved = 0;
      return 0;
    }
    ::close(fd);
  }
  return EWOULDBLOCK;
}

}  // namespace

FileError lockWithLockFile(FileLock& lock, const char* name) {
  return waitAMoment([&] { return tryLockFile(lock, name); });
}

namespace {

FileError posixFlushFile(RecordFile& file) { return ::fsync(file.descriptor) == 0 ? 0 : errno; }

FileError posixFlushDirectory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  FileError e = ::fsync(fd) == 0 ? 0 : errno;
  // Some file systems cannot flush a directory; the rename is then as
  // durable as they make it.
  if (e == EINVAL) e = 0;
  ::close(fd);
  return e;
}

FileError posixLockFile(FileLock& lock, const char* name) {
  lock.fileName = nullptr;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const FileError e = waitAMoment([&] { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; });
  if (e == 0) {
    lock.descriptor = fd;
    lock.fileName = nullptr;
    return 0;
  }
  ::close(fd);
  if (e == EINVAL || e == ENOTSUP || e == EOPNOTSUPP || e == ENOLCK) return lockWithLockFile(lock, name);
  return e;
}

FileError posixUnlockFile(FileLock& lock) {
  if (lock.descriptor < 0) return 0;
  // The name goes before the lock: a copy that gets the lock next on the
  // removed file sees that the name is no longer its file and tries again.
  if (lock.fileName != nullptr) ::unlink(lock.fileName);
  ::close(lock.descriptor);  // closing the only descriptor releases the lock
  lock.descriptor = -1;
  lock.fileName = nullptr;
  return 0;
}

}  // namespace

const FileOperations POSIX_FILE_OPERATIONS = {
    posixOpenRecordFile, posixCreateRecordFile, posixReadRecord,   posixWriteRecord,
    posixAtEndOfFile,    posixCloseFile,        posixDeleteFile,   posixRenameFile,
    posixGetFileStamp,   posixSetFileStamp,     posixFlushFile,    posixFlushDirectory,
    posixLockFile,       posixUnlockFile,       posixGetNameStamp, posixGetFileSize,
};

void currentDirectoryName(char* name, int size) {
  if (size < 2) return;
  if (::getcwd(name, static_cast<std::size_t>(size)) == nullptr) {
    name[0] = '.';
    name[1] = 0;
  }
}

}  // namespace minas
