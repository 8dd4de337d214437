// What a failure or a crash at any step of a recording leaves behind, and
// two copies of the game recording at once.
#include "results/results_update.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/console/run_time_error.h"
#include "platform/console/screen_calls.h"
#include "platform/present/close_request.h"
#include "results/result_ranking.h"
#include "results/results_setup.h"
#include "results_fixture.h"

namespace minas {
namespace {

const char* const CALL_NAMES[FILE_CALL_KINDS] = {"open",  "read",   "write",  "sync", "stamp",
                                                 "close", "delete", "rename", "lock"};

bool exitedWithFailure(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

struct Step {
  FileCall kind;
  int number;
  std::string name;
};

std::vector<Step> stepsCounted(const FileFaults& counted) {
  std::vector<Step> steps;
  for (int kind = 0; kind < FILE_CALL_KINDS; ++kind) {
    for (int n = 1; n <= counted.calls[kind]; ++n) {
      steps.push_back({static_cast<FileCall>(kind), n, std::string(CALL_NAMES[kind]) + " call " + std::to_string(n)});
    }
  }
  return steps;
}

class ResultsUpdateTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    before = {makeResult("Primero", 400), makeResult("Segundo", 300), makeResult("Tercero", 200),
              makeResult("Cuarto", 100)};
    restoreOldTable();
    oldBytes = fileBytes(RESULTS_FILE_NAME);
    // As the file system reports it, which is what must not change: under
    // a faked clock (faketime) it reports a date other than the one set.
    keptStamp = stampOf(RESULTS_FILE_NAME);
    after = before;
    after.insert(after.begin() + 2, result);
  }

  void restoreOldTable() {
    unlink(TEMPORARY_FILE_NAME);
    writeTable(before, oldStamp);
  }

  // The old table exactly, bytes and stamp, or the whole new one.
  void expectOldOrNewTable(const std::string& step) {
    if (fileBytes(RESULTS_FILE_NAME) == oldBytes && stampOf(RESULTS_FILE_NAME) == keptStamp) return;
    EXPECT_EQ(readTable(), after) << "after " << step << ": neither the old table nor the new one";
  }

  // The recording under test, with the faults set up so far.
  void recordWithFaults() {
    injectFaults();
    std::uint16_t recordCount = 4;
    recordResult(result, recordCount);
  }

  // Every call, by kind and number, that a whole recording makes.
  std::vector<Step> stepsOfARecording() {
    FileFaults counter;
    setFileFaults(&counter);
    std::uint16_t recordCount = 4;
    recordResult(result, recordCount);
    setFileFaults(nullptr);
    EXPECT_EQ(readTable(), after);
    restoreOldTable();
    return stepsCounted(counter);
  }

  const FileStamp oldStamp = stampAt(8, 30, 15);
  FileStamp keptStamp;
  const ResultRecord result = makeResult("Nuevo", 250);
  std::vector<ResultRecord> before, after;
  std::string oldBytes;
};

TEST_F(ResultsUpdateTest, FailedCallAtAnyStepLeavesTheOldOrTheNewTableAndNoTemporaryFile) {
  const std::vector<Step> steps = stepsOfARecording();
  // lock, open x3 (MINAS.DAT twice: counted, then read; MINAS.TMP),
  // read x8, stamp x7, write x5, sync x2 (file, directory), close x3, rename.
  EXPECT_EQ(steps.size(), 30u);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    faults = FileFaults{};
    faults.failAt[step.kind] = step.number;
    EXPECT_EXIT(recordWithFaults(), exitedWithFailure, "Runtime error");
    expectOldOrNewTable(step.name);
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
    restoreOldTable();
  }
}

TEST_F(ResultsUpdateTest, ProcessKilledAtAnyStepLeavesTheOldOrTheNewTable) {
  for (const Step& step : stepsOfARecording()) {
    SCOPED_TRACE(step.name);
    faults = FileFaults{};
    faults.before = [step](FileCall call, int number) {
      if (call == step.kind && number == step.number) kill(getpid(), SIGKILL);
    };
    EXPECT_EXIT(recordWithFaults(), testing::KilledBySignal(SIGKILL), "");
    expectOldOrNewTable(step.name);

    // The next start finds a valid table, and the next recording replaces
    // whatever MINAS.TMP the crash left.
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    EXPECT_FALSE(exists(DAMAGED_COPY_NAMES[0]));
    recordResult(makeResult("Luego", 1), recordCount);
    const std::vector<ResultRecord> table = readTable();
    ASSERT_FALSE(table.empty()) << "the recording left no table";
    EXPECT_EQ(table.back(), makeResult("Luego", 1));
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
    restoreOldTable();
  }
}

// Start-up replacing a damaged file fails at some step: the damaged bytes
// are still there, as MINAS.DAT or as MINAS.BAD beside the new table. A
// failed read only says the file is damaged, which it is.
TEST_F(ResultsUpdateTest, FailedCallWhileADamagedFileIsReplacedKeepsItsBytes) {
  const std::string damaged = oldBytes + "cut";
  const auto setUpWithFaults = [this] {
    injectFaults();
    std::uint16_t recordCount = 0;
    setUpResultsFile(defaultResult(), recordCount);
    std::exit(0);
  };
  writeBytes(RESULTS_FILE_NAME, damaged);
  FileFaults counter;
  setFileFaults(&counter);
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  setFileFaults(nullptr);
  ASSERT_EQ(fileBytes(DAMAGED_COPY_NAMES[0]), damaged);

  for (const Step& step : stepsCounted(counter)) {
    SCOPED_TRACE(step.name);
    unlink(DAMAGED_COPY_NAMES[0]);
    writeBytes(RESULTS_FILE_NAME, damaged);
    faults = FileFaults{};
    faults.failAt[step.kind] = step.number;
    // Trapped: the reads of the damaged file, and the first look, for a
    // MINAS.TMP left behind, which then finds none.
    if (step.kind == FILE_READ || (step.kind == FILE_STAMP && step.number == 1)) {
      EXPECT_EXIT(setUpWithFaults(), testing::ExitedWithCode(0), "");
    } else {
      EXPECT_EXIT(setUpWithFaults(), exitedWithFailure, "Runtime error");
    }
    if (fileBytes(RESULTS_FILE_NAME) != damaged) {
      EXPECT_EQ(readTable(), std::vector<ResultRecord>{defaultResult()});
      EXPECT_EQ(fileBytes(DAMAGED_COPY_NAMES[0]), damaged);
    }
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  }
}

TEST_F(ResultsUpdateTest, FullDiskIsReportedAndLosesNothing) {
  faults.failAt[FILE_WRITE] = 2;
  faults.error[FILE_WRITE] = ENOSPC;
  EXPECT_EXIT(recordWithFaults(), testing::ExitedWithCode(101),
              "Runtime error 101: cannot write MINAS.TMP: No space left on device");
  EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), oldBytes);
  EXPECT_EQ(stampOf(RESULTS_FILE_NAME), keptStamp);
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

TEST_F(ResultsUpdateTest, ReadOnlyDirectoryIsReportedAndLosesNothing) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, where directory permissions do not bite; "
                    "ReadOnlyFileSystemIsReportedAndLosesNothing stands in through the seam";
  }
  ASSERT_EQ(chmod(".", 0555), 0);
  EXPECT_EXIT(recordWithFaults(), testing::ExitedWithCode(5),
              "Runtime error 5: cannot create MINAS.TMP: Permission denied");
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_EQ(recordCount, 4) << "a valid table is read without writing anything";
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), oldBytes);
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

TEST_F(ResultsUpdateTest, ReadOnlyFileSystemIsReportedAndLosesNothing) {
  // The lock is the first thing a recording takes; the directory's, where
  // the file system can lock one, and the report names it.
  faults.failAt[FILE_LOCK] = 1;
  faults.error[FILE_LOCK] = EROFS;
  EXPECT_EXIT(recordWithFaults(), testing::ExitedWithCode(5),
              "Runtime error 5: cannot lock the directory of MINAS.DAT: Read-only file system");
  injectFaults();
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  EXPECT_EQ(recordCount, 4);
  EXPECT_EQ(faults.calls[FILE_LOCK], 0) << "start-up with a valid table takes no lock";
  EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), oldBytes);
  EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
}

// Runs a recording in a child process, as a second copy of the game would.
pid_t recordInChild(const ResultRecord& result, std::function<void(FileCall, int)> before = nullptr,
                    bool noDirectoryLock = false) {
  const pid_t pid = fork();
  if (pid == 0) {
    FileFaults hooks;
    hooks.before = std::move(before);
    hooks.noDirectoryLock = noDirectoryLock;
    setFileFaults(&hooks);
    std::uint16_t recordCount = 4;  // as both copies counted at their start
    recordResult(result, recordCount);
    _exit(0);
  }
  return pid;
}

// Whether another process holds the directory's lock, as the second copy
// finds it: a try that does not wait (and lets go of what it took).
bool directoryLockHeld() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (fd >= 0) ::close(fd);
  return held;
}
constexpr char LOCK_FOUND_HELD = 1;
constexpr int LOCK_NOT_FOUND_HELD = 3;  // the first copy's exit code then

TEST_F(ResultsUpdateTest, TwoCopiesRecordingAtOnceKeepBothResults) {
  struct Case {
    std::uint16_t first, second;
  };
  const Case cases[] = {{500, 50}, {50, 500}, {250, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    restoreOldTable();
    int ready[2], barged[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(barged), 0);
    // The first copy stops inside its recording, lock taken and MINAS.DAT
    // read, until the second one, come to take the lock, has found it held.
    const pid_t first = recordInChild(makeResult("Uno", c.first), [&](FileCall call, int number) {
      if (call == FILE_WRITE && number == 1) {
        const char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        ::close(barged[1]);  // so that a second copy gone without a word ends the wait
        char found = 0;
        if (::read(barged[0], &found, 1) != 1 || found != LOCK_FOUND_HELD) _exit(LOCK_NOT_FOUND_HELD);
      }
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const pid_t second = recordInChild(makeResult("Dos", c.second), [&](FileCall call, int number) {
      if (call == FILE_LOCK && number == 1) {
        const char found = directoryLockHeld() ? LOCK_FOUND_HELD : 0;
        (void)!::write(barged[1], &found, 1);
      }
    });
    for (int fd : {ready[0], ready[1], barged[0], barged[1]}) close(fd);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == LOCK_NOT_FOUND_HELD)
        << "the second copy did not find the first one's lock held";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "first copy, status " << status;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "second copy, status " << status;

    std::vector<ResultRecord> expected = before;
    for (const ResultRecord& r : {makeResult("Uno", c.first), makeResult("Dos", c.second)}) {
      auto at = expected.begin();
      while (at != expected.end() && at->points > r.points) ++at;
      expected.insert(at, r);
    }
    EXPECT_EQ(readTable(), expected);
    EXPECT_FALSE(exists(TEMPORARY_FILE_NAME));
  }
}

// The names in the current directory, sorted.
std::vector<std::string> folderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Sixteen copies recording at the same moment: every result is kept, and
// the lock leaves nothing on disk; with the directory's lock, and with the
// lock file where a directory cannot be locked.
TEST_F(ResultsUpdateTest, SixteenCopiesRecordingAtOnceKeepEveryResultAndLeaveOnlyTheTable) {
  constexpr int COPIES = 16;
  for (bool noDirectoryLock : {false, true}) {
    SCOPED_TRACE(noDirectoryLock ? "the lock file" : "the directory's lock");
    restoreOldTable();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> copies;
    std::vector<ResultRecord> results;
    for (int i = 0; i < COPIES; ++i) {
      const ResultRecord r = makeResult("Copia " + std::to_string(i), static_cast<std::uint16_t>(1000 + i * 35));
      // Each copy waits at its first lock call until all are started.
      copies.push_back(recordInChild(
          r,
          [&](FileCall call, int number) {
            char byte = 0;
            if (call == FILE_LOCK && number == 1) (void)!::read(go[0], &byte, 1);
          },
          noDirectoryLock));
      results.push_back(r);
    }
    const char bytes[COPIES] = {};
    ASSERT_EQ(::write(go[1], bytes, sizeof bytes), COPIES);
    close(go[0]);
    close(go[1]);
    int failed = 0;
    for (pid_t pid : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    // The ten best of all: the sixteen new ones rank above the old four.
    std::vector<ResultRecord> expected(results.rbegin(), results.rbegin() + MAX_RESULTS);
    const std::vector<ResultRecord> table = readTable();
    int lost = 0;
    for (const ResultRecord& r : expected) lost += std::count(table.begin(), table.end(), r) == 1 ? 0 : 1;
    EXPECT_EQ(failed, 0) << "copies that ended with an error";
    EXPECT_EQ(lost, 0) << "of the ten best results";
    EXPECT_EQ(table, expected);
    EXPECT_EQ(folderNames(), std::vector<std::string>{RESULTS_FILE_NAME});
  }
}

// A lock held elsewhere (another copy recording, or one stopped while it
// recorded): after half a second a line says so; the window stays alive;
// a close ends the wait and the program without recording; the wait is
// given up after 30 s. The headless clock moves a millisecond a try. The
// line stands on row 23, which the menu leaves blank and every terminal
// shows, tmux's 23 rows under its status line too.
TEST_F(ResultsUpdateTest, AWaitForTheLockSaysSoEndsOnACloseAndIsBounded) {
  constexpr int NOTICE_ROW = 23;
  const std::string notice(std::string("Otra copia del juego está guardando sus resultados. Esperando..."_cp));
  std::string early, late;
  faults.busyLocks = 700;
  faults.before = [&](FileCall call, int number) {
    if (call == FILE_LOCK && number == 300) early = rowString(NOTICE_ROW);
    if (call == FILE_LOCK && number == 690) late = rowString(NOTICE_ROW);
  };
  recordWithFaults();
  EXPECT_EQ(early, std::string(80, ' '));
  EXPECT_EQ(late.substr(0, notice.size()), notice);
  EXPECT_EQ(rowString(NOTICE_ROW), std::string(80, ' ')) << "gone once the lock is taken";
  EXPECT_EQ(readTable(), after);

  restoreOldTable();
  faults = FileFaults{};
  faults.busyLocks = 1000000;
  faults.before = [&](FileCall call, int number) {
    if (call == FILE_LOCK && number == 50) reportCloseRequest(SIGTERM);
  };
  EXPECT_EXIT(recordWithFaults(), testing::ExitedWithCode(128 + SIGTERM), "the result could not be recorded");
  EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), oldBytes);

  faults = FileFaults{};
  faults.busyLocks = 1000000;
  EXPECT_EXIT(recordWithFaults(), testing::ExitedWithCode(ERROR_DISK_WRITE), "Runtime error 101: cannot lock");
  EXPECT_EQ(fileBytes(RESULTS_FILE_NAME), oldBytes);
}

// Whatever stands at the lock file's name, planted or left over, blocks no
// recording and is neither followed nor written through.
TEST_F(ResultsUpdateTest, AnythingPlantedAtTheLockFilesNameBlocksNothing) {
  ASSERT_EQ(mkdir("elsewhere", 0755), 0);
  const struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a link to a file", [] { ASSERT_EQ(symlink("elsewhere/target", LOCK_FILE_NAME), 0); }},
      {"a dangling link", [] { ASSERT_EQ(symlink("elsewhere/none", LOCK_FILE_NAME), 0); }},
      {"a link to itself", [] { ASSERT_EQ(symlink(LOCK_FILE_NAME, LOCK_FILE_NAME), 0); }},
      {"a directory", [] { ASSERT_EQ(mkdir(LOCK_FILE_NAME, 0700), 0); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo(LOCK_FILE_NAME, 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restoreOldTable();
    writeBytes("elsewhere/target", "not the game's");
    c.plant();
    struct stat planted;
    ASSERT_EQ(lstat(LOCK_FILE_NAME, &planted), 0);
    std::uint16_t recordCount = 4;
    recordResult(result, recordCount);
    EXPECT_EQ(readTable(), after);
    EXPECT_EQ(fileBytes("elsewhere/target"), "not the game's");
    EXPECT_FALSE(exists("elsewhere/none"));
    struct stat now;
    ASSERT_EQ(lstat(LOCK_FILE_NAME, &now), 0) << "left alone";
    EXPECT_EQ(now.st_ino, planted.st_ino);
    EXPECT_EQ(now.st_mode, planted.st_mode);
    if (S_ISDIR(now.st_mode)) {
      rmdir(LOCK_FILE_NAME);
    } else {
      unlink(LOCK_FILE_NAME);
    }
  }
}

}  // namespace
}  // namespace minas
