#include "results/results_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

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
      {makeResult("Ana", 65535)},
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

// The stamp of a table copied without its date (or touched, or restored)
// gives another key: the one key that reads every record is found and
// used. A table of records no key reads, or of more than ten, is damaged
// and gives nothing; neither is a failure.
TEST_F(ResultsReaderTest, ATableIsReadWithTheOneKeyThatFitsOrTakenForDamaged) {
  const std::vector<ResultRecord> ten = {makeResult("Uno", 900),  makeResult("Dos", 800),    makeResult("Tres", 800),
                                         makeResult("Cuatro", 5), makeResult("Cinco", 65535), makeResult("Seis", 1),
                                         makeResult("Siete", 0),  makeResult("Ocho", 2),      makeResult("Nueve", 3),
                                         defaultResult()};
  std::vector<ResultRecord> eleven = ten;
  eleven.push_back(defaultResult());
  struct Case {
    const char* what;
    std::vector<ResultRecord> table;
    bool touched;  // the stamp moved after the table was written
    bool longName;  // the first length byte made 16
    bool damaged;
    bool readBack;
  };
  const Case cases[] = {
      {"ten records", ten, false, false, false, false},
      {"ten records, touched", ten, true, false, false, true},
      {"the default record alone, touched", {defaultResult()}, true, false, false, true},
      {"eleven records", eleven, false, false, true, false},
      {"a name of 16", {makeRecord("Ana", 0, 100, 0)}, false, true, true, false},
      {"770 mines", {makeRecord("Ana", 0, 100, 770)}, false, false, true, false},
      {"points the score rule does not give", {makeResult("Uno", 900), makeRecord("Dos", 905, 100, 10)}, false, false,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTable(c.table, stampAt(23, 59, 59));
    if (c.longName) {
      std::string bytes = fileBytes(RESULTS_FILE_NAME);
      bytes[0] = PLAYER_NAME_LENGTH + 1;
      writeBytes(RESULTS_FILE_NAME, bytes);
    }
    if (c.touched) {
      ASSERT_EQ(utimensat(AT_FDCWD, RESULTS_FILE_NAME, nullptr, 0), 0);
    }
    ResultsReader reader;
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.damaged, c.damaged);
    EXPECT_EQ(reader.readBack, c.readBack);
    EXPECT_EQ(readAll(reader), c.damaged ? std::vector<ResultRecord>{} : c.table);
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.close());
  }
}

// Random bytes of ten records' size, and ten megabytes of them (which are
// not read to their end): no key reads them.
TEST_F(ResultsReaderTest, NoiseIsDamaged) {
  for (std::size_t size : {std::size_t{220}, std::size_t{10} << 20}) {
    SCOPED_TRACE(size);
    std::string noise(size - size % RESULT_RECORD_SIZE, '\0');
    std::uint32_t x = 12345;
    for (char& b : noise) {
      x = x * 1103515245u + 12345u;
      b = static_cast<char>(x >> 24);
    }
    writeBytes(RESULTS_FILE_NAME, noise);
    faults = FileFaults{};
    injectFaults();
    ResultsReader reader;
    ASSERT_TRUE(reader.open());
    EXPECT_TRUE(reader.damaged);
    EXPECT_LE(faults.calls[FILE_READ], MAX_RESULTS);
    ResultRecord r;
    EXPECT_FALSE(reader.next(r));
    EXPECT_TRUE(reader.close());
    setFileFaults(nullptr);
  }
}

TEST_F(ResultsReaderTest, FailureEndsTheReadingAndNamesItsStep) {
  struct Case {
    const char* what;
    bool present;
    std::string tail;  // bytes after two whole records
    FileCall injected;
    int errorNumber;
    int recordsRead;  // whole, before the failure
    ReadingStep step;
    const char* operation;
  };
  const Case cases[] = {
      {"no file", false, "", FILE_CALL_KINDS, ENOENT, 0, READING_OPEN, "open"},
      {"a record cut short", true, "12345", FILE_CALL_KINDS, ENODATA, 2, READING_RECORD, "read"},
      {"the open fails", true, "", FILE_OPEN, EMFILE, 0, READING_OPEN, "open"},
      {"the stamp cannot be read", true, "", FILE_STAMP, EIO, 2, READING_STAMP, "read the date of"},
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
      EXPECT_FALSE(reader.close());
    }
    ResultRecord r;
    EXPECT_FALSE(reader.next(r)) << "nothing follows a failure";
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
  ASSERT_FALSE(reader.open());
  EXPECT_EXIT(failReading(reader), testing::ExitedWithCode(100), "Runtime error 100: cannot read MINAS.DAT");
}

}  // namespace
}  // namespace minas
