/*
 * Checks the file layer on a POSIX system: opening and reading files made of records, time stamps,
 * the exchangeable table of operations, and the two kinds of lock. Calls return 0 or an errno
 * value, which the tests compare directly. Names are relative, and the lock tests expect the
 * current directory to hold nothing but what they create. The lock file is tested against a second
 * process, made with fork, that holds it for a while.
 */
#include "platform/system/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/system/posix/lock_file.h"
#include "support/headless_test.h"
#include "support/scratch_files.h"

namespace minas {
namespace {

using FilesTest = HeadlessTest;

// A plain blocking open of the FIFO for reading would wait for a writer, so that case also shows
// that the call comes back at all.
TEST_F(FilesTest, OpenTellsWhatStandsAtTheName) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  const std::uint8_t byte = 1;
  ASSERT_TRUE(writeStampedFile("file", &byte, 1, FileStamp{1000, 0}));
  const struct {
    const char* name;
    FileError expected;
  } cases[] = {{"missing", ENOENT}, {"folder", EISDIR}, {"fifo", EINVAL}, {"file", 0}};
  for (const auto& c : cases) {
    RecordFile file;
    EXPECT_EQ(openRecordFile(file, c.name, 4), c.expected) << c.name;
    EXPECT_EQ(file.isOpen(), c.expected == 0) << c.name;
    if (file.isOpen()) {
      EXPECT_EQ(closeFile(file), 0);
    }
  }
}

// Six bytes in records of four: the first read takes 1 to 4, and the two left over give ENODATA
// and not a half-filled record. They count as consumed, so the file is then at its end.
TEST_F(FilesTest, ARecordCutShortIsNoRecord) {
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(writeStampedFile("file", bytes, sizeof bytes, FileStamp{1000, 0}));
  RecordFile file;
  ASSERT_EQ(openRecordFile(file, "file", 4), 0);
  std::uint8_t record[4] = {};
  // Starts as the opposite of the expected answer, so a call that left it alone would fail the
  // test.
  bool atEnd = true;
  EXPECT_EQ(atEndOfFile(file, atEnd), 0);
  EXPECT_FALSE(atEnd);
  EXPECT_EQ(readRecord(file, record), 0);
  EXPECT_EQ(record[3], 4);
  EXPECT_EQ(readRecord(file, record), ENODATA);
  EXPECT_EQ(atEndOfFile(file, atEnd), 0);
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(closeFile(file), 0);
}

TEST_F(FilesTest, StampsKeepTheirNanoseconds) {
  RecordFile file;
  ASSERT_EQ(createRecordFile(file, "file", 4), 0);
  // Two stamps a known time apart, compared by that difference: under a
  // faked clock (faketime) the file system reports every date moved by the
  // same offset.
  const FileStamp first{1700000000, 123456789}, second{1700012345, 987654321};
  FileStamp readFirst, readSecond;
  EXPECT_EQ(setFileStamp(file, first), 0);
  EXPECT_EQ(getFileStamp(file, readFirst), 0);
  EXPECT_EQ(setFileStamp(file, second), 0);
  EXPECT_EQ(getFileStamp(file, readSecond), 0);
  EXPECT_EQ(readFirst.nanoseconds, first.nanoseconds);
  EXPECT_EQ(readSecond.nanoseconds, second.nanoseconds);
  EXPECT_EQ(readSecond.seconds - readFirst.seconds, second.seconds - first.seconds);
  EXPECT_EQ(closeFile(file), 0);
}

// The table a test installs takes every call until it is taken out again.
TEST_F(FilesTest, InstalledOperationsTakeTheCallsUntilRemoved) {
  // Static, because a lambda without captures, the kind that converts to a function pointer, can
  // still reach it.
  static int deletes = 0;
  FileOperations counting = POSIX_FILE_OPERATIONS;
  counting.deleteFile = [](const char*) -> FileError {
    ++deletes;
    return EROFS;
  };
  setFileOperations(&counting);
  // The two errors tell which function ran: EROFS comes from the lambda, ENOENT from the real
  // deletion of a file that is not there.
  EXPECT_EQ(deleteFile("missing"), EROFS);
  setFileOperations(nullptr);
  EXPECT_EQ(deleteFile("missing"), ENOENT);
  EXPECT_EQ(deletes, 1);
}

bool folderIsEmpty() { return std::filesystem::is_empty("."); }

bool present(const char* name) {
  // lstat looks at the name itself, so a dangling link counts as present.
  struct stat st;
  return lstat(name, &st) == 0;
}

// The lock of the directory itself leaves nothing behind.
TEST_F(FilesTest, LockingTheFolderLeavesNothingOnDisk) {
  FileLock lock;
  ASSERT_EQ(lockFile(lock, "LOCK"), 0);
  EXPECT_TRUE(folderIsEmpty());
  unlockFile(lock);
  EXPECT_TRUE(folderIsEmpty());
}

// Where a directory cannot be locked: the lock file is there only while
// the lock is held, and two holders exclude each other. Held elsewhere, a
// try waits a moment and says so, for the caller to try again.
TEST_F(FilesTest, TheLockFileExcludesAnotherHolderAndGoesWithTheLock) {
  // Through the pipe the child says that it holds the lock, so the parent does not try too early.
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t other = fork();
  if (other == 0) {
    FileLock lock;
    if (lockWithLockFile(lock, "LOCK") != 0) _exit(1);
    const bool ok = writeStampedFile("inside", nullptr, 0, FileStamp{1000, 0});
    const char byte = 1;
    (void)!::write(held[1], &byte, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Removed before the lock is given up; the other way round, the parent could get the lock and
    // still see the file.
    unlink("inside");
    unlockFile(lock);
    // _exit leaves without running the exit handlers or flushing the buffers copied from the
    // parent.
    _exit(ok ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  EXPECT_TRUE(present("LOCK"));
  FileLock lock;
  int busy = 0;
  FileError e;
  while ((e = lockWithLockFile(lock, "LOCK")) == EWOULDBLOCK) ++busy;
  ASSERT_EQ(e, 0);
  EXPECT_GE(busy, 1);
  // A hold of 200 ms has room for 200 / LOCK_WAIT_MS waits, and one more for the try under way at
  // its end. Tries that returned at once would count far more.
  EXPECT_LE(busy, 200 / LOCK_WAIT_MS + 1) << "each try waits a moment";
  EXPECT_FALSE(present("inside")) << "the lock was taken while the other copy held it";
  EXPECT_TRUE(present("LOCK"));
  unlockFile(lock);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_EQ(status, 0);
  close(held[0]);
  close(held[1]);
  EXPECT_TRUE(folderIsEmpty());
}

TEST_F(FilesTest, ThingsPlantedAtTheLockFilesNameAreRemovedNotFollowed) {
  ASSERT_EQ(mkdir("elsewhere", 0755), 0);
  ASSERT_TRUE(writeStampedFile("elsewhere/target", nullptr, 0, FileStamp{1000, 0}));
  const struct {
    const char* what;
    int (*plant)();
  } cases[] = {
      {"a link to a file", [] { return symlink("elsewhere/target", "LOCK"); }},
      {"a dangling link", [] { return symlink("elsewhere/none", "LOCK"); }},
      {"a link to itself", [] { return symlink("LOCK", "LOCK"); }},
      {"an empty directory", [] { return mkdir("LOCK", 0700); }},
      {"a FIFO", [] { return mkfifo("LOCK", 0600); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.plant(), 0);
    FileLock lock;
    ASSERT_EQ(lockWithLockFile(lock, "LOCK"), 0);
    struct stat st;
    // Again lstat: a link left in place and followed would pass for a regular file.
    ASSERT_EQ(lstat("LOCK", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    unlockFile(lock);
    EXPECT_FALSE(present("LOCK"));
    // The link's target is still there and empty, and the dangling link's target was not created
    // through it.
    EXPECT_EQ(fileSize("elsewhere/target"), 0);
    EXPECT_FALSE(present("elsewhere/none"));
  }
}

}  // namespace
}  // namespace minas
