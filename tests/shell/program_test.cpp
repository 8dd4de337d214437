#include "shell/program.h"

#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/keyboard.h"
#include "platform/run_time_error.h"
#include "support/file_faults.h"
#include "platform/surface.h"
#include "results/result_record.h"
#include "support/headless_test.h"
#include "support/scratch_files.h"

namespace minas {
namespace {

using ProgramTest = HeadlessTest;

TEST_F(ProgramTest, StartsOnTheMenuWithTheDefaultPlayerAndEndsOnZero) {
  bool menuSeen = false;
  screen.then([&] {
    menuSeen = true;
    expectText(41, 22, DEFAULT_PLAYER_NAME, 11);
    expectText(43, 24, "0", 11);
    EXPECT_EQ(rowString(24, 44, 80), std::string(37, ' '));
    EXPECT_FALSE(textScreen().cursorVisible()) << "the menu hides the cursor";
    EXPECT_EQ(fileSize("MINAS.DAT"), 22) << "created with the default record alone";
  });
  screen.keys("x\x1b" "0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(menuSeen);
  EXPECT_EQ(textScreen().cursorStart, 6) << "the underline cursor is back";
  EXPECT_EQ(textScreen().cursorEnd, 7);
  EXPECT_EQ(rowString(22, 1, 20), "NO CARRIER...    };)") << "the farewell stays on screen";
}

TEST_F(ProgramTest, AWonGameIsRecordedUnderThePlayersName) {
  // Settings: a name with an accent and no mines; then a game won with one
  // Enter, a key after the reveal, and the best-times screen.
  screen.keys("1").keys("Jos\x82\r").keys("0\r");
  screen.keys("4").advance(3000).keys("\r").key('k');
  bool tableSeen = false;
  screen.keys("2").then([&] {
    tableSeen = true;
    expectText(10, 7, "José           "_cp, 15);
    expectText(45, 7, "00:00:03", 15);
    expectText(10, 8, DEFAULT_PLAYER_NAME, 15);
    expectText(45, 8, "02:00:00", 15);
  });
  screen.keys("k0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(tableSeen);
  EXPECT_FALSE(graphicsSurface().open) << "the shell closed the surface after the game";
  EXPECT_EQ(fileSize("MINAS.DAT"), 44);
}

TEST_F(ProgramTest, ALostGameRecordsNothing) {
  screen.keys("4").key(KEY_ESCAPE).key('k').keys("0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(fileSize("MINAS.DAT"), 22);
}

TEST_F(ProgramTest, TheSecondCodeOfTheKeyAfterTheRevealReachesTheMenu) {
  // An extended key whose second code is "3" ends the game's last wait with
  // its 0 and then opens the help page from the menu.
  bool helpSeen = false;
  screen.keys("4").key(KEY_ESCAPE).extendedKey('3').then([&] {
    helpSeen = rowString(3).find("Vortimenta") != std::string::npos;
  });
  screen.keys("k0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(helpSeen);
}

// A close of the window or a termination signal: at the reveal of a won
// game it stands for the key that leaves it, so the result is kept before
// the program ends; at any other moment the program ends at once. The exit
// code is 0 for the window, 128 + the signal's number for a signal.
TEST_F(ProgramTest, ACloseEndsAtOnceExceptAtAWonRevealWhereTheResultIsKeptFirst) {
  enum Ask { WINDOW, TERM, INTERRUPT };
  const struct Case {
    const char* moment;
    std::function<void(HeadlessDisplay&)> before;
    Ask ask;
    int exitCode;
    long tableSize;  // MINAS.DAT afterwards: 22 the default alone, 44 with the game
  } cases[] = {
      {"menu", [](HeadlessDisplay&) {}, WINDOW, 0, 22},
      {"menu", [](HeadlessDisplay&) {}, TERM, 128 + SIGTERM, 22},
      {"menu", [](HeadlessDisplay&) {}, INTERRUPT, 128 + SIGINT, 22},
      {"settings", [](HeadlessDisplay& d) { d.keys("1Ana"); }, WINDOW, 0, 22},
      {"mid-game", [](HeadlessDisplay& d) { d.keys("4").advance(1500); }, WINDOW, 0, 22},
      {"mid-game", [](HeadlessDisplay& d) { d.keys("4").advance(1500); }, TERM, 128 + SIGTERM, 22},
      {"won reveal", [](HeadlessDisplay& d) { d.keys("4").advance(2000).keys("\r"); }, WINDOW, 0, 44},
      {"won reveal", [](HeadlessDisplay& d) { d.keys("4").advance(2000).keys("\r"); }, TERM, 128 + SIGTERM, 44},
      {"won reveal", [](HeadlessDisplay& d) { d.keys("4").advance(2000).keys("\r"); }, INTERRUPT, 128 + SIGINT, 44},
      {"lost reveal", [](HeadlessDisplay& d) { d.keys("4").key(KEY_ESCAPE); }, TERM, 128 + SIGTERM, 22},
      {"best times", [](HeadlessDisplay& d) { d.keys("2"); }, WINDOW, 0, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moment) + ", " + (c.ask == WINDOW ? "window" : c.ask == TERM ? "SIGTERM" : "SIGINT"));
    unlink("MINAS.DAT");
    screen.install();
    c.before(screen);
    if (c.ask == WINDOW) {
      screen.closeWindow();
    } else {
      screen.signal(c.ask == TERM ? SIGTERM : SIGINT);
    }
    screen.keys("k0");  // what would follow, had the program gone on
    EXPECT_EXIT(runProgram(), testing::ExitedWithCode(c.exitCode), "");
    EXPECT_EQ(fileSize("MINAS.DAT"), c.tableSize);
  }
}

// A run-time error report keeps its code, whatever comes while it is shown
// or was asked for before it.
TEST_F(ProgramTest, ARunTimeErrorKeepsItsCodeThroughACloseOrASignal) {
  enum Ask { WINDOW, TERM, NOTHING };
  const struct Case {
    const char* what;
    bool closeFirst;  // asked for at the won reveal, before the recording fails
    Ask ask;
  } cases[] = {
      {"signal during the report", false, TERM},
      {"close during the report", false, WINDOW},
      {"nothing", false, NOTHING},
      {"close at the reveal, then the recording fails", true, NOTHING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink("MINAS.DAT");
    screen.install();
    FileFaults faults;
    // Start-up renames once (the new table into place); the recording of
    // the game is the second.
    faults.failAt[FILE_RENAME] = c.closeFirst ? 2 : 1;
    faults.error[FILE_RENAME] = EACCES;
    if (c.closeFirst) screen.keys("4").keys("\r").closeWindow();
    if (c.ask == WINDOW) screen.closeWindow();
    if (c.ask == TERM) screen.signal(SIGTERM);
    screen.keys("k0");
    EXPECT_EXIT(
        {
          setFileFaults(&faults);
          runProgram();
        },
        testing::ExitedWithCode(ERROR_ACCESS_DENIED), "Runtime error 5: cannot rename MINAS.TMP");
    setFileFaults(nullptr);
  }
}

}  // namespace
}  // namespace minas
