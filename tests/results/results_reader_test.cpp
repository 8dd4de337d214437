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

// Pseudo-random bytes, the same in every run.
std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<char>(x >> 24);
  }
  return bytes;
}

// The stamp of a table copied without its date (or touched, or restored)
// gives another key: the one key that reads every record as the game
// writes it is found and used. Any other table, of any length and of
// whatever its records read as, is read with its stamp's key, unjudged.
TEST_F(ResultsReaderTest, ATableIsReadWithTheOneKeyThatFitsOrWithItsStampsKey) {
  std::vector<ResultRecord> fourteen;
  for (int i = 0; i < 14; ++i) fourteen.push_back(makeResult("Jugador", static_cast<std::uint16_t>(900 - 5 * i)));
  const std::vector<ResultRecord> madeUp = {makeRecord("Uno", 905, 100, 10), makeRecord("Dos", 0, 100, 33000),
                                            makeRecord("Tres", 65535, 3725, 40000)};
  struct Case {
    const char* what;
    std::vector<ResultRecord> table;
    bool touched;   // the stamp moved after the table was written
    bool longName;  // the first length byte made 16
    bool readBack;
  };
  const Case cases[] = {
      {"fourteen records", fourteen, false, false, false},
      {"fourteen records, touched", fourteen, true, false, true},
      {"the default record alone, touched", {defaultResult()}, true, false, true},
      {"made-up numbers", madeUp, false, false, false},
      {"made-up numbers, touched: no key reads them as a game's", madeUp, true, false, false},
      {"a name of 16", {makeResult("Ana", 0)}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTable(c.table, stampAt(23, 59, 59));
    if (c.longName) {
      std::string bytes = fileBytes(RESULTS_FILE_NAME);
      bytes[0] = PLAYER_NAME_LENGTH + 1;
      writeBytes(RESULTS_FILE_NAME, bytes);
      stampTable(stampAt(23, 59, 59));
    }
    if (c.touched) {
      moveTableStamp();
    }
    ResultsReader reader;
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.count, c.table.size());
    EXPECT_EQ(reader.readBack, c.readBack);
    if (c.touched && !c.readBack) {
      EXPECT_NE(readAll(reader), c.table) << "read with the key of the new stamp";
    } else {
      EXPECT_EQ(readAll(reader), c.table);
    }
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.close());
  }
}

// Noise of whole records is a table like any other: every record is given,
// unscrambled with the stamp's key.
TEST_F(ResultsReaderTest, NoiseIsReadAsItStands) {
  writeTable({}, stampAt(1, 2, 3));
  const std::string bytes = noise(28 * RESULT_RECORD_SIZE);
  writeBytes(RESULTS_FILE_NAME, bytes);
  ResultsReader reader;
  ASSERT_TRUE(reader.open());
  EXPECT_EQ(reader.count, 28);
  EXPECT_EQ(readAll(reader).size(), 28u);
  EXPECT_FALSE(reader.failed());
  EXPECT_TRUE(reader.close());
}

TEST_F(ResultsReaderTest, FailureEndsTheReadingAndNamesItsStep) {
  struct Case {
    const char* what;
    bool present;
    std::string tail;  // bytes after two whole records
    FileCall injected;
    int failingCall;  // which call of its kind fails
    int errorNumber;
    bool opens;
    int recordsGiven;  // before the failure
    ReadingStep step;
    const char* operation;
  };
  // Opening reads the table once to count it and choose its key, then
  // opens it again to give its records.
  const Case cases[] = {
      {"no file", false, "", FILE_CALL_KINDS, 0, ENOENT, false, 0, READING_OPEN, "open"},
      {"a record cut short", true, "12345", FILE_CALL_KINDS, 0, ENODATA, false, 0, READING_RECORD, "read"},
      {"the open fails", true, "", FILE_OPEN, 1, EMFILE, false, 0, READING_OPEN, "open"},
      {"the second open fails", true, "", FILE_OPEN, 2, EMFILE, false, 0, READING_OPEN, "open"},
      {"the stamp cannot be read", true, "", FILE_STAMP, 1, EIO, false, 0, READING_STAMP, "read the date of"},
      {"the second read fails", true, "", FILE_READ, 2, EIO, false, 0, READING_RECORD, "read"},
      {"the second record given fails", true, "", FILE_READ, 4, EIO, true, 1, READING_RECORD, "read"},
      {"the first close fails", true, "", FILE_CLOSE, 1, EIO, false, 0, READING_CLOSE, "close"},
      {"the last close fails", true, "", FILE_CLOSE, 2, EIO, true, 2, READING_CLOSE, "close"},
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
      faults.failAt[c.injected] = c.failingCall;
      faults.error[c.injected] = c.errorNumber;
    }
    injectFaults();

    ResultsReader reader;
    EXPECT_EQ(reader.open(), c.opens);
    if (c.opens) {
      EXPECT_EQ(readAll(reader).size(), static_cast<std::size_t>(c.recordsGiven));
      EXPECT_EQ(reader.close(), c.step != READING_CLOSE);
    }
    ResultRecord r;
    EXPECT_FALSE(reader.next(r)) << "nothing follows a failure";
    setFileFaults(nullptr);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error, c.errorNumber);
    EXPECT_EQ(reader.failedStep, c.step);
    EXPECT_STREQ(reader.failedOperation(), c.operation);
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
