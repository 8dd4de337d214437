#include "results/results_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "results/result_ranking.h"
#include "results/results_update.h"
#include "results_fixture.h"

namespace minas {
namespace {

using ResultsSetupTest = ResultsTest;

std::string records(int count) {
  std::string bytes;
  for (int i = 0; i < count * RESULT_RECORD_SIZE; ++i) bytes += static_cast<char>(i * 7 + 3);
  return bytes;
}

TEST_F(ResultsSetupTest, ValidityIsWholeRecordsUpToTheEndOfTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"0 bytes", "", true},
      {"one byte", "x", false},
      {"two records and 21 bytes", records(3).substr(0, 3 * RESULT_RECORD_SIZE - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(RESULTS_FILE_NAME, c.bytes);
    ResultsReader reader;
    EXPECT_EQ(reader.open(), c.valid);
    EXPECT_EQ(isResultsFileValid(reader), c.valid);
    // A record cut short is the only failure that validity traps.
    if (!c.valid) {
      EXPECT_EQ(reader.failedStep, READING_RECORD);
    }
    EXPECT_TRUE(reader.close());
  }
}

TEST_F(ResultsSetupTest, MissingOrDamagedFileIsMadeWithTheDefaultRecordAndTheDamagedOneKept) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
  };
  const Case cases[] = {
      {"no file", false, ""},
      {"23 bytes", true, records(1) + "x"},
      {"ten records and 5 bytes", true, records(10) + "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink(RESULTS_FILE_NAME);
    writeBytes(DAMAGED_COPY_NAMES[0], "an older damaged file");
    if (c.present) writeBytes(RESULTS_FILE_NAME, c.bytes);

    const ResultRecord current = defaultResult();
    ResultRecord passed = current;
    std::uint16_t recordCount = 99;
    setUpResultsFile(passed, recordCount);

    EXPECT_EQ(recordCount, 1);
    EXPECT_EQ(passed, current) << "the caller's record stays plain";
    EXPECT_EQ(readTable(), std::vector<ResultRecord>{current});
    EXPECT_NE(fileBytes(RESULTS_FILE_NAME).substr(1, 15), std::string(DEFAULT_PLAYER_NAME)) << "stored scrambled";
    EXPECT_EQ(fileBytes(DAMAGED_COPY_NAMES[0]), "an older damaged file") << "never replaced";
    EXPECT_EQ(exists("MINAS.BA1"), c.present);
    if (c.present) {
      EXPECT_EQ(fileBytes("MINAS.BA1"), c.bytes);
    }
    unlink("MINAS.BA1");
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  }
}

// Each damaged start keeps its table under the next free name; with all ten
// taken, the one kept longest ago makes room, whatever its place in the
// series.
TEST_F(ResultsSetupTest, DamagedTablesAreKeptUnderTheNextFreeNameAndOnlyTheOldestIsReplaced) {
  const auto damagedStart = [&](const std::string& bytes) {
    writeBytes(RESULTS_FILE_NAME, bytes);
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_EQ(readTable(), std::vector<ResultRecord>{defaultResult()});
  };
  for (int i = 0; i < DAMAGED_COPIES; ++i) damagedStart(records(1) + std::string(1 + i, 'x'));
  for (int i = 0; i < DAMAGED_COPIES; ++i) {
    EXPECT_EQ(fileBytes(DAMAGED_COPY_NAMES[i]), records(1) + std::string(1 + i, 'x')) << DAMAGED_COPY_NAMES[i];
  }

  // Kept longest ago: MINAS.BA4, then MINAS.BAD; the change time of a name
  // is when it was kept, so they are kept anew in that order, the file
  // system's clock moving on between them.
  const std::vector<int> keptOrder = {4, 0, 1, 2, 3, 5, 6, 7, 8, 9};
  for (int i : keptOrder) {
    ASSERT_EQ(rename(DAMAGED_COPY_NAMES[i], "moved"), 0);
    ASSERT_EQ(rename("moved", DAMAGED_COPY_NAMES[i]), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  damagedStart(records(2) + "eleventh");
  damagedStart(records(2) + "twelfth");
  EXPECT_EQ(fileBytes("MINAS.BA4"), records(2) + "eleventh");
  EXPECT_EQ(fileBytes(DAMAGED_COPY_NAMES[0]), records(2) + "twelfth");
  for (int i : {1, 2, 3, 5, 6, 7, 8, 9}) {
    EXPECT_EQ(fileBytes(DAMAGED_COPY_NAMES[i]), records(1) + std::string(1 + i, 'x')) << DAMAGED_COPY_NAMES[i];
  }
}

// Any whole number of records is a valid table, whatever the records read
// as: counted, and left as it is (start-up does not cut it to ten).
TEST_F(ResultsSetupTest, ValidFileIsCountedAndLeftAlone) {
  std::vector<ResultRecord> fourteen;
  for (int i = 0; i < 14; ++i) fourteen.push_back(makeResult("Jugador", static_cast<std::uint16_t>(1000 - 5 * i)));
  const std::vector<ResultRecord> madeUp = {makeRecord("Ana", 900, 100, 10), makeRecord("Eva", 0, 100, 33000)};
  struct Case {
    const char* what;
    std::vector<ResultRecord> table;
    bool touched;       // the stamp changed from outside: read back with the key that fits
    std::string bytes;  // when not empty, these bytes in place of the table
  };
  const Case cases[] = {
      {"0 bytes", {}, false, ""},
      {"one record", {defaultResult()}, false, ""},
      {"14 records, made elsewhere", fourteen, false, ""},
      {"14 records, touched", fourteen, true, ""},
      {"records of made-up numbers", madeUp, false, ""},
      {"28 records of noise", {}, false, records(28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTable(c.table, stampAt(7, 7, 7));
    if (!c.bytes.empty()) writeBytes(RESULTS_FILE_NAME, c.bytes);
    if (c.touched) moveTableStamp();
    const std::string bytes = fileBytes(RESULTS_FILE_NAME);
    const FileStamp before = stampOf(RESULTS_FILE_NAME);
    struct stat st;
    ASSERT_EQ(stat(RESULTS_FILE_NAME, &st), 0);
    std::uint16_t recordCount = 99;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_EQ(recordCount, bytes.size() / RESULT_RECORD_SIZE);
    EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), bytes);
    EXPECT_EQ(stampOf(RESULTS_FILE_NAME), before);
    struct stat after;
    ASSERT_EQ(stat(RESULTS_FILE_NAME, &after), 0);
    EXPECT_EQ(after.st_ino, st.st_ino) << "not rewritten";
    EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
    if (c.bytes.empty()) {
      EXPECT_EQ(readTable(), c.table);
    }
  }
}

// A table read back with the key that fits is written with its stamp again
// by the next recording, and then reads with the key of that stamp.
TEST_F(ResultsSetupTest, ATouchedTableIsWrittenBackWithItsStampByTheNextRecording) {
  const std::vector<ResultRecord> table = {makeResult("Ana", 900), defaultResult()};
  writeTable(table, stampAt(7, 7, 7));
  moveTableStamp();
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  recordResult(makeResult("Luis", 500), recordCount);
  ResultsReader reader;
  ASSERT_TRUE(reader.open());
  EXPECT_FALSE(reader.readBack);
  reader.closeQuietly();
  EXPECT_EQ(readTable(), (std::vector<ResultRecord>{table[0], makeResult("Luis", 500), table[1]}));
}

// A recording ended by a crash left its MINAS.TMP: start-up removes it,
// under the lock, and leaves the table as it was.
TEST_F(ResultsSetupTest, AMinasTmpLeftByACrashIsRemovedUnderTheLock) {
  const std::vector<ResultRecord> table = {makeResult("Ana", 900), defaultResult()};
  writeTable(table);
  writeBytes(TEMPORARY_FILE_NAME, "half a table");
  bool lockedWhenRemoved = false;
  faults.before = [&](FileCall call, int) {
    if (call == FILE_DELETE) lockedWhenRemoved = faults.calls[FILE_LOCK] == 1;
  };
  injectFaults();
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  EXPECT_TRUE(lockedWhenRemoved);
  EXPECT_EQ(recordCount, 2);
  EXPECT_EQ(readTable(), table);
}

// A MINAS.TMP under a lock held elsewhere is the file of a copy that is
// recording, or was stopped in its recording: start-up leaves both alone
// and goes on at once; the recording is where a wait for it belongs.
TEST_F(ResultsSetupTest, AMinasTmpUnderALockHeldElsewhereDoesNotHoldTheStart) {
  const std::vector<ResultRecord> table = {makeResult("Ana", 900), defaultResult()};
  writeTable(table);
  writeBytes(TEMPORARY_FILE_NAME, "another copy's table");
  faults.busyLocks = 1000000;
  injectFaults();
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_EQ(faults.calls[FILE_LOCK], 1) << "one look at the lock, no wait";
  EXPECT_TRUE(exists(TEMPORARY_FILE_NAME));
  EXPECT_EQ(recordCount, 2);
  EXPECT_EQ(readTable(), table);
}

// Two copies started at once: the other one made the file and recorded
// while this one waited for the lock, so there is nothing left to replace.
TEST_F(ResultsSetupTest, FileMadeByAnotherCopyMeanwhileIsKept) {
  const std::vector<ResultRecord> theirs = {makeResult("Otra", 500), defaultResult()};
  faults.before = [&](FileCall call, int) {
    if (call == FILE_LOCK) writeTable(theirs);
  };
  injectFaults();
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_EQ(faults.calls[FILE_LOCK], 1);
  EXPECT_EQ(recordCount, 2);
  EXPECT_EQ(readTable(), theirs);
}

// The size is judged before anything is read: a file that is no whole
// number of records is damaged unread, however long it is (sparse here), and
// a table longer than a count holds is read only as far as the count.
TEST_F(ResultsSetupTest, TheSizeIsJudgedBeforeTheFileIsRead) {
  constexpr off_t TWO_GIGABYTES = off_t{2} << 30;
  struct Case {
    const char* what;
    off_t size;
    int reads;
    std::uint16_t count;
  };
  const Case cases[] = {
      {"ten records and 5 bytes", 10 * RESULT_RECORD_SIZE + 5, 0, 1},
      {"2 GiB, no whole number of records", TWO_GIGABYTES, 0, 1},
      {"70,000 whole records", off_t{70000} * RESULT_RECORD_SIZE, 65535, 65535},
  };
  static_assert(TWO_GIGABYTES % RESULT_RECORD_SIZE != 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink(DAMAGED_COPY_NAMES[0]);
    writeBytes(RESULTS_FILE_NAME, "");
    ASSERT_EQ(truncate(RESULTS_FILE_NAME, c.size), 0);
    faults = FileFaults{};
    injectFaults();
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_EQ(faults.calls[FILE_READ], c.reads);
    EXPECT_EQ(recordCount, c.count);
    EXPECT_EQ(exists(DAMAGED_COPY_NAMES[0]), c.count == 1) << "kept as damaged";
    setFileFaults(nullptr);
  }
}

// A count of 16 bits holds up to 65,535 records: a longer table counts that
// many, and the next win keeps the best ten of it, as of any long table.
TEST_F(ResultsSetupTest, ATableLongerThanACountHoldsCountsTheMost) {
  for (int records : {65535, 65536, 65540}) {
    SCOPED_TRACE(records);
    std::vector<ResultRecord> table(static_cast<std::size_t>(records), makeResult("Jugador", 500));
    writeTable(table);
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_EQ(recordCount, 65535);
    EXPECT_EQ(fileBytes(RESULTS_FILE_NAME).size(), static_cast<std::size_t>(records) * RESULT_RECORD_SIZE);
    EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
    const ResultRecord win = makeResult("Pepe", 600);
    recordResult(win, recordCount);
    EXPECT_EQ(recordCount, MAX_RESULTS);
    std::vector<ResultRecord> best(MAX_RESULTS - 1, makeResult("Jugador", 500));
    best.insert(best.begin(), win);
    EXPECT_EQ(readTable(), best);
  }
}

// The player may not read the table (mode 000, another owner's 600): the
// file is fine and stays where it is; the start stops, naming it and why.
TEST_F(ResultsSetupTest, ATableThePlayerMayNotReadStopsTheStartAndIsLeftAlone) {
  writeTable({defaultResult()});
  const std::string bytes = fileBytes(RESULTS_FILE_NAME);
  for (int error : {EACCES, EPERM}) {
    SCOPED_TRACE(error);
    faults = FileFaults{};
    faults.failAt[FILE_OPEN] = 1;
    faults.error[FILE_OPEN] = error;
    injectFaults();
    std::uint16_t recordCount = 0;
    EXPECT_EXIT(setUpResultsFile(defaultResult(), recordCount), testing::ExitedWithCode(5),
                "Runtime error 5: cannot open MINAS.DAT: " + std::string(strerror(error)));
    setFileFaults(nullptr);
    EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), bytes);
    EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  }
}

TEST_F(ResultsSetupTest, AnUnreadableTableStopsTheStartAndIsLeftAlone) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, where file permissions do not bite; "
                    "ATableThePlayerMayNotReadStopsTheStartAndIsLeftAlone stands in through the seam";
  }
  writeTable({defaultResult()});
  ASSERT_EQ(chmod(RESULTS_FILE_NAME, 0), 0);
  std::uint16_t recordCount = 0;
  EXPECT_EXIT(setUpResultsFile(defaultResult(), recordCount), testing::ExitedWithCode(5),
              "Runtime error 5: cannot open MINAS.DAT: Permission denied");
  ASSERT_EQ(chmod(RESULTS_FILE_NAME, 0644), 0);
  EXPECT_EQ(readTable(), std::vector<ResultRecord>{defaultResult()});
  EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
}

// A FIFO at the name would hang a plain open for ever.
TEST_F(ResultsSetupTest, SomethingThatIsNoFileIsKeptAsDamagedAndReplaced) {
  ASSERT_EQ(mkfifo(RESULTS_FILE_NAME, 0600), 0);
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_EQ(recordCount, 1);
  EXPECT_EQ(readTable(), std::vector<ResultRecord>{defaultResult()});
  struct stat st;
  ASSERT_EQ(lstat(DAMAGED_COPY_NAMES[0], &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ResultsSetupTest, DirectoryAtTheNameIsAFatalErrorAndStaysAsItWas) {
  ASSERT_EQ(mkdir(RESULTS_FILE_NAME, 0700), 0);
  std::uint16_t recordCount = 0;
  EXPECT_EXIT(setUpResultsFile(defaultResult(), recordCount), testing::ExitedWithCode(5),
              "Runtime error 5: cannot open MINAS.DAT: Is a directory");
  struct stat st;
  ASSERT_EQ(lstat(RESULTS_FILE_NAME, &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

// On a file system that keeps stamps coarser than it reports for a new
// file, the key must come from the stamp as kept, or the record would read
// back as nonsense at the next start.
TEST_F(ResultsSetupTest, NewFileReadsBackOnAFileSystemWithCoarseStamps) {
  faults.stampGranularitySeconds = 60;  // coarser than FAT, so the second almost surely moves
  injectFaults();
  for (int run = 0; run < 3; ++run) {
    unlink(RESULTS_FILE_NAME);
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_EQ(stampOf(RESULTS_FILE_NAME).seconds % 60, 0) << "the seam keeps whole minutes";
    EXPECT_EQ(readTable(), std::vector<ResultRecord>{defaultResult()});
  }
}

}  // namespace
}  // namespace minas
