#include "results/result_ranking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/results_setup.h"
#include "results/results_update.h"
#include "results_fixture.h"

namespace minas {
namespace {

using RecordResultTest = ResultsTest;

// Old records named by letter, each with its own time and mine count so
// that a record carried over is told by all its fields. The points are
// made up: no game gives them for those mines and times, and they rank all
// the same.
std::vector<ResultRecord> oldTable(std::vector<std::uint16_t> points) {
  std::vector<ResultRecord> table;
  for (std::size_t i = 0; i < points.size(); ++i) {
    table.push_back(makeRecord(std::string(1, static_cast<char>('A' + i)), points[i],
                               static_cast<std::uint16_t>(1000 + i), static_cast<std::uint16_t>(40000 + i)));
  }
  return table;
}

TEST_F(RecordResultTest, NewResultGoesBeforeTheFirstRecordItBeatsOrTies) {
  struct Case {
    const char* what;
    std::vector<std::uint16_t> old;
    std::uint16_t points;
    const char* expected;  // letters of old records, '*' for the new one
  };
  const Case cases[] = {
      {"empty table", {}, 300, "*"},
      {"the default record and a result of 0 points", {0}, 0, "*A"},
      {"a tie: the newer result first", {500, 300, 300, 100}, 300, "A*BCD"},
      {"beats the third of ten", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 750, "AB*CDEFGHI"},
      {"equals the tenth", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, "ABCDEFGHI*"},
      {"below all of ten", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 10, "ABCDEFGHIJ"},
      {"below all of four", {900, 800, 700, 600}, 10, "ABCD*"},
      {"fourteen records, below all", {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, "ABCDEFGHIJ"},
      {"fourteen records, beats the first", {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 20, "*ABCDEFGHI"},
      {"points compared unsigned", {65535, 40000, 32768, 100}, 200, "ABC*D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ResultRecord> before = oldTable(c.old);
    unlink(DAMAGED_COPY_NAMES[0]);
    writeTable(before);
    const ResultRecord result = makeRecord("Nuevo", c.points, 65535, 769);
    std::uint16_t recordCount = static_cast<std::uint16_t>(before.size());

    recordResult(result, recordCount);

    std::vector<ResultRecord> expected;
    for (const char* p = c.expected; *p != 0; ++p) expected.push_back(*p == '*' ? result : before[*p - 'A']);
    EXPECT_EQ(readTable(), expected);
    EXPECT_EQ(recordCount, expected.size());
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
    EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
  }
}

// Where no lock keeps other writers out (the page without Web Locks),
// another one may store first: what this one stored is then not kept, and
// it records again on the table as that one left it.
TEST_F(RecordResultTest, ARecordingOvertakenByAnotherWriterIsMadeAgain) {
  const std::vector<ResultRecord> old = oldTable({400, 300});
  const ResultRecord theirs = makeResult("Otra", 375), ours = makeResult("Nuevo", 350);
  writeTable(old);
  faults.staleUnlocks = 2;
  // What stands when this one takes the lock again: the other writer's
  // table, in place of what this one wrote and did not keep.
  faults.before = [&](FileCall call, int number) {
    if (call == FILE_LOCK && number > 1) writeTable({old[0], theirs, old[1]});
  };
  injectFaults();
  std::uint16_t recordCount = 2;
  recordResult(ours, recordCount);
  EXPECT_EQ(faults.unlocks, 3);
  EXPECT_EQ(recordCount, 4);
  EXPECT_EQ(readTable(), (std::vector<ResultRecord>{old[0], theirs, ours, old[1]}));
}

TEST_F(RecordResultTest, ARecordingOvertakenEveryTimeEndsInTheReport) {
  writeTable(oldTable({400, 300}));
  faults.staleUnlocks = UPDATE_TRIES;
  injectFaults();
  std::uint16_t recordCount = 2;
  EXPECT_EXIT(recordResult(makeResult("Nuevo", 350), recordCount), testing::ExitedWithCode(101),
              "Runtime error 101: cannot write MINAS.DAT");
}

// Another copy of the game recorded after this one counted: its result
// stands in the file beyond the count this copy knows, and must survive.
TEST_F(RecordResultTest, RecordsAreCountedInTheFileNotTrustedFromTheCaller) {
  writeTable(oldTable({400, 300, 200, 100}));
  std::uint16_t otherCopy = 4, thisCopy = 4;
  recordResult(makeResult("Otra", 50), otherCopy);
  recordResult(makeResult("Esta", 40), thisCopy);
  const std::vector<ResultRecord> table = readTable();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[4], makeResult("Otra", 50));
  EXPECT_EQ(table[5], makeResult("Esta", 40));
  EXPECT_EQ(thisCopy, 6);
}

TEST_F(RecordResultTest, TableReadsBackOnAFileSystemWithCoarseStamps) {
  writeTable(oldTable({400, 300}));
  faults.stampGranularitySeconds = 60;
  injectFaults();
  std::uint16_t recordCount = 2;
  for (std::uint16_t points = 500; points <= 502; ++points) recordResult(makeResult("Coarse", points), recordCount);
  EXPECT_EQ(stampOf(RESULTS_FILE_NAME).seconds % 60, 0);
  const std::vector<ResultRecord> table = readTable();
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0], makeResult("Coarse", 502));
  EXPECT_EQ(table[3], oldTable({400})[0]);
}

// Writing moves a file's stamp to the time of the write; a recording that
// spans a change of second must still leave the stamp its key came from.
TEST_F(RecordResultTest, RecordingAcrossTheTurnOfASecondKeepsItsKey) {
  const std::vector<ResultRecord> old = oldTable({400, 300});
  writeTable(old);
  faults.before = [](FileCall call, int number) {
    if (call != FILE_WRITE || number != 2) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Into the next second, with room for the coarse clock of file times.
    const struct timespec pause = {0, 1000000000 - now.tv_nsec + 20000000};
    nanosleep(&pause, nullptr);
  };
  injectFaults();
  std::uint16_t recordCount = 2;
  recordResult(makeResult("Lento", 350), recordCount);
  EXPECT_EQ(readTable(), (std::vector<ResultRecord>{old[0], makeResult("Lento", 350), old[1]}));
}

TEST_F(RecordResultTest, LinkPlantedAtTheTemporaryNameIsReplacedNeverWrittenThrough) {
  writeTable(oldTable({400}));
  writeBytes("victim", "keep me");
  ASSERT_EQ(symlink("victim", TEMPORARY_FILE_NAME), 0);
  std::uint16_t recordCount = 1;
  recordResult(makeResult("Nuevo", 500), recordCount);
  EXPECT_EQ(fileBytes("victim"), "keep me");
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  struct stat st;
  ASSERT_EQ(lstat(RESULTS_FILE_NAME, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(readTable(), (std::vector<ResultRecord>{makeResult("Nuevo", 500), oldTable({400})[0]}));
}

TEST_F(RecordResultTest, StaleTemporaryFileFromACrashIsReplaced) {
  writeTable(oldTable({400}));
  writeBytes(TEMPORARY_FILE_NAME, std::string(500, 'x'));
  std::uint16_t recordCount = 1;
  recordResult(makeResult("Nuevo", 5), recordCount);
  EXPECT_EQ(readTable(), (std::vector<ResultRecord>{oldTable({400})[0], makeResult("Nuevo", 5)}));
}

// A file of 2 GiB put in place of the table while the game waited: its size
// is no whole number of records, and the recording says so at once (a
// sparse file here) rather than read it all first.
TEST_F(RecordResultTest, AHugeDamagedFileEndsTheRecordingUnread) {
  writeTable(oldTable({400, 300}));
  ASSERT_EQ(truncate(RESULTS_FILE_NAME, off_t{2} << 30), 0);
  std::uint16_t recordCount = 2;
  EXPECT_EXIT(recordResult(makeResult("Nuevo", 500), recordCount), testing::ExitedWithCode(100),
              "Runtime error 100: cannot read MINAS.DAT");
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

TEST_F(RecordResultTest, DirectoryAtEitherNameIsAFatalErrorThatChangesNothing) {
  struct Case {
    const char* directory;
    const char* message;
  };
  const Case cases[] = {
      {TEMPORARY_FILE_NAME, "Runtime error 5: cannot create MINAS.TMP: Is a directory"},
      {RESULTS_FILE_NAME, "Runtime error 5: cannot open MINAS.DAT: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    writeTable(oldTable({400, 300}));
    const std::string before = fileBytes(RESULTS_FILE_NAME);
    const bool datIsDirectory = c.directory == RESULTS_FILE_NAME;
    if (datIsDirectory) {
      ASSERT_EQ(rename(RESULTS_FILE_NAME, "saved"), 0);
    }
    ASSERT_EQ(mkdir(c.directory, 0700), 0);
    std::uint16_t recordCount = 2;
    EXPECT_EXIT(recordResult(makeResult("Nuevo", 500), recordCount), testing::ExitedWithCode(5), c.message);
    struct stat st;
    ASSERT_EQ(lstat(c.directory, &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_EQ(rmdir(c.directory), 0);
    if (datIsDirectory) {
      ASSERT_EQ(rename("saved", RESULTS_FILE_NAME), 0);
    }
    EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), before);
  }
}

// A table removed since start-up (on the page: the site's data cleared)
// takes nothing with it of the new result, which starts a table of its own.
TEST_F(RecordResultTest, AMissingTableStartsAfreshWithTheNewResult) {
  std::uint16_t recordCount = 1;
  recordResult(makeResult("Nuevo", 500), recordCount);
  EXPECT_EQ(recordCount, 1);
  EXPECT_EQ(readTable(), std::vector<ResultRecord>{makeResult("Nuevo", 500)});
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

}  // namespace
}  // namespace minas
