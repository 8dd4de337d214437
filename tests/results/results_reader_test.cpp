#include "results/results_reader.h"

#include <cerrno>

#include "results/results_error.h"
#include "results_fixture.h"

namespace minas {
namespace {

using ResultsReaderTest = ResultsTest;

std::vector<ResultRecord> readAll(ResultsReader& reader) {
  std::vector<ResultRecord> records;
  for (ResultRecord r; reader.next(r);) records.push_back(r);
  return records;
}

TEST_F(ResultsReaderTest, GivesEveryRecordPlainInFileOrderThenACleanEnd) {
  const std::vector<std::vector<ResultRecord>> tables = {
      {},
      {makeResult("Ana", 65535, 3725, 40000)},
      {makeResult("Uno", 900), makeResult("Dos", 800), makeResult("Tres", 800), defaultResult()},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(table.size());
    writeTable(table, stampAt(23, 59, 59));
    ResultsReader reader;
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(readAll(reader), table);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.count, table.size());
    EXPECT_TRUE(reader.close());
  }
}

// Start-up checks the file without its key, so no stamp is read there and
// a failure to read one cannot end it.
TEST_F(ResultsReaderTest, SkippingReadsWholeRecordsWithoutTheStamp) {
  writeTable({makeResult("Uno", 900), makeResult("Dos", 800)});
  faults.failAt[FILE_STAMP] = 1;
  injectFaults();
  ResultsReader reader;
  ASSERT_TRUE(reader.open());
  while (reader.skip()) {
  }
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(reader.count, 2);
  EXPECT_EQ(faults.calls[FILE_STAMP], 0);
  EXPECT_EQ(faults.calls[FILE_READ], 2);
  EXPECT_TRUE(reader.close());
}

TEST_F(ResultsReaderTest, FailureEndsTheReadingAndNamesItsStep) {
  struct Case {
    const char* what;
    bool present;
    std::string tail;  // bytes after two whole records
    FileCall injected;
    int errorNumber;
    int recordsRead;
    ReadingStep step;
    const char* operation;
  };
  const Case cases[] = {
      {"no file", false, "", FILE_CALL_KINDS, ENOENT, 0, READING_OPEN, "open"},
      {"a record cut short", true, "12345", FILE_CALL_KINDS, ENODATA, 2, READING_RECORD, "read"},
      {"the open fails", true, "", FILE_OPEN, EMFILE, 0, READING_OPEN, "open"},
      {"the stamp cannot be read", true, "", FILE_STAMP, EIO, 0, READING_STAMP, "read the date of"},
      {"the second read fails", true, "", FILE_READ, EIO, 1, READING_RECORD, "read"},
      {"the close fails", true, "", FILE_CLOSE, EIO, 2, READING_CLOSE, "close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink(RESULTS_FILE_NAME);
    if (c.present) {
      writeTable({makeResult("Uno", 900), makeResult("Dos", 800)});
      if (!c.tail.empty()) writeBytes(RESULTS_FILE_NAME, fileBytes(RESULTS_FILE_NAME) + c.tail);
    }
    faults = FileFaults{};
    if (c.injected != FILE_CALL_KINDS) {
      faults.failAt[c.injected] = c.injected == FILE_READ ? 2 : 1;
      faults.error[c.injected] = c.errorNumber;
    }
    injectFaults();

    ResultsReader reader;
    if (reader.open()) {
      EXPECT_EQ(readAll(reader).size(), static_cast<std::size_t>(c.recordsRead));
      EXPECT_TRUE(reader.atEnd()) << "nothing follows a failure";
      if (!reader.failed()) {
        EXPECT_FALSE(reader.close());
      }
    }
    setFileFaults(nullptr);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error, c.errorNumber);
    EXPECT_EQ(reader.failedStep, c.step);
    EXPECT_STREQ(reader.failedOperation(), c.operation);
    EXPECT_EQ(reader.count, c.recordsRead);
    reader.closeQuietly();
    EXPECT_FALSE(reader.file.isOpen());
  }
}

TEST_F(ResultsReaderTest, ReportOfAFailureNamesTheOperationAndTheFile) {
  ResultsReader reader;
  ASSERT_FALSE(reader.open());
  EXPECT_EXIT(failReading(reader), testing::ExitedWithCode(2),
              "Runtime error 2: cannot open MINAS.DAT: No such file or directory");
  writeBytes(RESULTS_FILE_NAME, "short");
  ASSERT_TRUE(reader.open());
  ResultRecord r;
  EXPECT_FALSE(reader.next(r));
  EXPECT_EXIT(failReading(reader), testing::ExitedWithCode(100), "Runtime error 100: cannot read MINAS.DAT");
}

}  // namespace
}  // namespace minas
