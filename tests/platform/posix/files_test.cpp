/*
 * Runs the record file functions on real files. They return 0 for success or an errno value, and a
 * file is open only after a successful openRecordFile, so closing follows that check.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/headless_test.h"
#include "support/scratch_files.h"

namespace minas {
namespace {

using FilesTest = HeadlessTest;

TEST_F(FilesTest, OpenTellsWhatStandsAtTheName) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so this case finishes only if
  // the open returns its error at once.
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

TEST_F(FilesTest, ARecordCutShortIsNoRecord) {
  // Six bytes in records of four make one whole record and two bytes over. Reading those gives
  // ENODATA and still leaves the file at its end.
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(writeStampedFile("file", bytes, sizeof bytes, FileStamp{1000, 0}));
  RecordFile file;
  ASSERT_EQ(openRecordFile(file, "file", 4), 0);
  std::uint8_t record[4] = {};
  // Starts as the opposite of the expected answer, so the call has to set it.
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
  const FileStamp stamp{1700000000, 123456789};
  EXPECT_EQ(setFileStamp(file, stamp), 0);
  FileStamp read;
  EXPECT_EQ(getFileStamp(file, read), 0);
  EXPECT_EQ(read, stamp);
  EXPECT_EQ(closeFile(file), 0);
}

// The table a test installs takes every call until it is taken out again.
TEST_F(FilesTest, InstalledOperationsTakeTheCallsUntilRemoved) {
  // Static, because a lambda that becomes a plain function pointer cannot capture a local
  // variable.
  static int deletes = 0;
  FileOperations counting = POSIX_FILE_OPERATIONS;
  counting.deleteFile = [](const char*) -> FileError {
    ++deletes;
    return EROFS;
  };
  setFileOperations(&counting);
  // EROFS can only come from the installed table; the real delete of a missing name gives ENOENT.
  EXPECT_EQ(deleteFile("missing"), EROFS);
  setFileOperations(nullptr);
  EXPECT_EQ(deleteFile("missing"), ENOENT);
  EXPECT_EQ(deletes, 1);
}

}  // namespace
}  // namespace minas
