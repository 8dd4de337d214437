/*
 * Runs checkResultsCanBeKept in a directory that holds a valid table, with faults injected into
 * its file calls or with the directory's own permissions changed. The check either returns or ends
 * the process with code 5 and a report. Whichever it does, the table must be as it was and no
 * temporary or lock file may remain.
 */
#include "results/recording_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "results/results_setup.h"
#include "results/results_update.h"
#include "results_fixture.h"

namespace minas {
namespace {

class RecordingCheckTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    writeTable({makeResult("Ana", 500), defaultResult()});
    bytes = fileBytes(RESULTS_FILE_NAME);
    // Taken after the table is written, so that it describes the file the check will meet.
    stamp = stampOf(RESULTS_FILE_NAME);
    char name[PATH_MAX];
    ASSERT_NE(getcwd(name, sizeof name), nullptr);
    directory = name;
  }

  // The stamp is compared as well as the bytes, since rewriting the same contents would pass the
  // first comparison alone.
  void expectNothingChanged() {
    EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), bytes);
    EXPECT_EQ(stampOf(RESULTS_FILE_NAME), stamp);
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
    EXPECT_FALSE(exists(LOCK_FILE_NAME));
  }

  std::string bytes;
  FileStamp stamp;
  std::string directory;
};

TEST_F(RecordingCheckTest, ADirectoryThatTakesARecordingIsLeftAsItWas) {
  injectFaults();
  checkResultsCanBeKept();
  EXPECT_EQ(faults.calls[FILE_LOCK], 1);
  expectNothingChanged();
}

// Another copy holds the lock, recording (or stopped in its recording):
// the directory takes recordings, and the start does not wait for it.
TEST_F(RecordingCheckTest, ALockHeldByAnotherCopyIsNoWaitAndNoFailure) {
  // Far more refusals than the single attempt expected below, so a check that kept retrying would
  // show in the count.
  faults.busyLocks = 1000;
  injectFaults();
  checkResultsCanBeKept();
  EXPECT_EQ(faults.calls[FILE_LOCK], 1);
  EXPECT_EQ(faults.calls[FILE_OPEN], 0) << "MINAS.TMP is the other copy's";
  expectNothingChanged();
}

// Where no recording could be kept, the game stops before any game, and
// the report names the directory, what failed in it, and why.
TEST_F(RecordingCheckTest, ADirectoryThatCannotTakeARecordingStopsTheGame) {
  struct Case {
    const char* what;
    FileCall call;
    int error;
    const char* step;
  };
  const Case cases[] = {
      {"MINAS.TMP cannot be made", FILE_OPEN, EACCES, "cannot create MINAS.TMP"},
      {"a read-only file system", FILE_OPEN, EROFS, "cannot create MINAS.TMP"},
      {"the lock cannot be taken", FILE_LOCK, EACCES, "cannot lock it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh set, so that neither the counts nor the failure of the case before carry over.
    faults = FileFaults{};
    faults.failAt[c.call] = 1;
    faults.error[c.call] = c.error;
    injectFaults();
    // The expected text is a regular expression, hence the escaped parentheses.
    const std::string message = "Runtime error 5: cannot keep the results in " + directory + " \\(" + c.step +
                                "\\): " + std::string(strerror(c.error));
    // The exit happens in a child process, so the loop goes on to the next case.
    EXPECT_EXIT(checkResultsCanBeKept(), testing::ExitedWithCode(5), message);
    setFileFaults(nullptr);
    expectNothingChanged();
  }
}

TEST_F(RecordingCheckTest, AReadOnlyDirectoryStopsTheGame) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, where directory permissions do not bite; "
                    "ADirectoryThatCannotTakeARecordingStopsTheGame stands in through the seam";
  }
  std::uint16_t recordCount = 0;
  // Without write permission no entry can be made in the directory, though the table in it can
  // still be read. The mode is restored below before the files are compared.
  ASSERT_EQ(chmod(".", 0555), 0);
  setUpResultsFile(defaultResult(), recordCount);  // a valid table is only read
  EXPECT_EXIT(
      checkResultsCanBeKept(), testing::ExitedWithCode(5),
      "Runtime error 5: cannot keep the results in " + directory + " \\(cannot create MINAS.TMP\\): Permission denied");
  ASSERT_EQ(chmod(".", 0755), 0);
  expectNothingChanged();
}

}  // namespace
}  // namespace minas
