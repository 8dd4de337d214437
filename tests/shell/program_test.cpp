#include "shell/program.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/console/run_time_error.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/surface.h"
#include "results/result_record.h"
#include "support/file_faults.h"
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
  screen.keys(
      "x\x1b"
      "0");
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

TEST_F(ProgramTest, TheBestTimesShowTheTableAsAnotherCopyLeftIt) {
  // Another copy records after this one counted the table: its record is
  // shown too. The record is doubled with the file's stamp kept, so that it
  // reads with the same key.
  screen.then([] {
    namespace fs = std::filesystem;
    const auto stamp = fs::last_write_time("MINAS.DAT");
    std::ifstream in("MINAS.DAT", std::ios::binary);
    const std::vector<char> record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ofstream out("MINAS.DAT", std::ios::binary | std::ios::app);
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
    out.close();
    fs::last_write_time("MINAS.DAT", stamp);
  });
  bool tableSeen = false;
  screen.keys("2").then([&] {
    tableSeen = true;
    expectText(10, 7, DEFAULT_PLAYER_NAME, 15);
    expectText(10, 8, DEFAULT_PLAYER_NAME, 15);
  });
  screen.keys("k0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(tableSeen);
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

// Board cell (x, y) at its pixel (x * 16 + 23 + 5, y * 16 + 39 + 5); text
// cell (column, row) at its pixel too.
int cellPixelX(int x) { return x * 16 + 28; }
int cellPixelY(int y) { return y * 16 + 44; }
int textPixelX(int column) { return (column - 1) * 8 + 4; }
int textPixelY(int row) { return (row - 1) * 16 + 8; }

std::vector<char> fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Session {
  std::vector<std::uint8_t> wonBoard;
  std::string bestTimes;
  std::vector<char> resultsFile;
};

TEST_F(ProgramTest, AWholeSessionByTheMouseRecordsAndShowsWhatTheSameByKeysDoes) {
  // The settings are typed in both: a name and no mines, so that the
  // uncovering click wins. Then the game, the best times and leaving.
  auto run = [](HeadlessDisplay& d, bool byMouse) {
    Session s;
    d.keys("1").keys("Ana\r").keys("0\r");
    if (byMouse) {
      d.mousePress(MouseButton::LEFT, textPixelX(28), textPixelY(15));  // "4.- Jugar"
      d.mouseMove(cellPixelX(5), cellPixelY(3)).advance(1200);
      d.mousePress(MouseButton::RIGHT, cellPixelX(5), cellPixelY(3)).advance(900);
      d.mousePress(MouseButton::RIGHT, cellPixelX(5) + 7, cellPixelY(3) + 7);
      d.mouseMove(cellPixelX(9), cellPixelY(4)).advance(1500);
      d.mousePress(MouseButton::LEFT, cellPixelX(9), cellPixelY(4));
    } else {
      d.key('4');
      for (int i = 0; i < 4; ++i) d.extendedKey(SCAN_RIGHT);
      d.extendedKey(SCAN_DOWN).extendedKey(SCAN_DOWN).advance(1200);
      d.key(KEY_SPACE).advance(900).key(KEY_SPACE);
      for (int i = 0; i < 4; ++i) d.extendedKey(SCAN_RIGHT);
      d.extendedKey(SCAN_DOWN).advance(1500).key(KEY_ENTER);
    }
    d.then([&s] {
      const Surface& surface = graphicsSurface();
      s.wonBoard.assign(&surface.pixels[0][0], &surface.pixels[0][0] + sizeof surface.pixels);
    });
    d.advance(4000);
    if (byMouse) {
      d.mousePress(MouseButton::LEFT, 10, 10);                          // ends the revealed board
      d.mousePress(MouseButton::LEFT, textPixelX(30), textPixelY(11));  // "2.- Ver mejores tiempos"
    } else {
      d.key('k').key('2');
    }
    d.then([&s] {
      for (int row = 1; row <= TEXT_ROWS; ++row) s.bestTimes += rowString(row) + "\n";
    });
    if (byMouse) {
      d.mousePress(MouseButton::RIGHT, 300, 300);
      d.mousePress(MouseButton::LEFT, textPixelX(27), textPixelY(18));  // "0.- Salir"
    } else {
      d.key('k').key('0');
    }
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(d.scriptEmpty());
    s.resultsFile = fileBytes("MINAS.DAT");
    return s;
  };

  const Session byKeys = run(screen, false);
  const std::string mouseDirectory = makeScratchDirectory("minas-mouse-");
  ASSERT_FALSE(mouseDirectory.empty());
  ASSERT_EQ(chdir(mouseDirectory.c_str()), 0);
  HeadlessDisplay second;
  second.install();
  const Session byMouse = run(second, true);
  ASSERT_EQ(chdir(directory.c_str()), 0);
  std::error_code ignored;
  std::filesystem::remove_all(mouseDirectory, ignored);

  EXPECT_EQ(byKeys.resultsFile.size(), 44u) << "the default record and the won game";
  EXPECT_NE(byKeys.bestTimes.find("00:00:03"), std::string::npos) << byKeys.bestTimes;
  EXPECT_TRUE(byMouse.resultsFile == byKeys.resultsFile) << "MINAS.DAT differs";
  EXPECT_EQ(byMouse.bestTimes, byKeys.bestTimes);
  EXPECT_TRUE(byMouse.wonBoard == byKeys.wonBoard) << "the revealed board differs";
}

TEST_F(ProgramTest, AClickMadeOnTheSettingsFormDoesNotChooseOnTheMenu) {
  // The click lies where the menu's "3.- Ayuda" is drawn.
  bool helpSeen = false;
  screen.keys("1").keys("Ana");
  screen
      .then(
          [] { mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, textPixelX(28), textPixelY(13)); })
      .keys("\r")
      .keys("0");
  screen
      .then(
          [] { mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, textPixelX(28), textPixelY(13)); })
      .keys("\r");
  screen.then([&] { helpSeen = rowString(3).find("Vortimenta") != std::string::npos; }).keys("0");
  EXPECT_EQ(runProgram(), 0);
  EXPECT_FALSE(helpSeen);
  EXPECT_TRUE(screen.scriptEmpty());
}

// A close of the window or a termination signal: at the reveal of a won
// game it stands for the key that leaves it, so the result is kept before
// the program ends; at any other moment the program ends at once. The exit
// code is 0 for the window, 128 + the signal's number for a signal. A
// SIGHUP (the terminal closed) is a SIGTERM.
TEST_F(ProgramTest, ACloseEndsAtOnceExceptAtAWonRevealWhereTheResultIsKeptFirst) {
  enum Ask { WINDOW, TERM, INTERRUPT, HANG_UP };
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
      {"won reveal", [](HeadlessDisplay& d) { d.keys("4").advance(2000).keys("\r"); }, HANG_UP, 128 + SIGHUP, 44},
      {"mid-game", [](HeadlessDisplay& d) { d.keys("4").advance(1500); }, HANG_UP, 128 + SIGHUP, 22},
      {"lost reveal", [](HeadlessDisplay& d) { d.keys("4").key(KEY_ESCAPE); }, TERM, 128 + SIGTERM, 22},
      {"best times", [](HeadlessDisplay& d) { d.keys("2"); }, WINDOW, 0, 22},
  };
  constexpr const char* ASK_NAMES[] = {"window", "SIGTERM", "SIGINT", "SIGHUP"};
  constexpr int ASK_SIGNALS[] = {0, SIGTERM, SIGINT, SIGHUP};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moment) + ", " + ASK_NAMES[c.ask]);
    unlink("MINAS.DAT");
    screen.install();
    c.before(screen);
    if (c.ask == WINDOW) {
      screen.closeWindow();
    } else {
      screen.signal(ASK_SIGNALS[c.ask]);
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

// A directory that takes no recording (read-only; here the seam's refused
// lock) stops the start, named, also where MINAS.DAT is still to be made.
TEST_F(ProgramTest, ADirectoryThatCannotKeepResultsStopsTheStartNamed) {
  unlink("MINAS.DAT");
  char directory[PATH_MAX];
  ASSERT_NE(getcwd(directory, sizeof directory), nullptr);
  FileFaults faults;
  faults.failAt[FILE_LOCK] = 1;
  faults.error[FILE_LOCK] = EACCES;
  screen.keys("0");
  EXPECT_EXIT(
      {
        setFileFaults(&faults);
        runProgram();
      },
      testing::ExitedWithCode(ERROR_ACCESS_DENIED),
      std::string("Runtime error 5: cannot keep the results in ") + directory + " \\(cannot lock it\\)");
  setFileFaults(nullptr);
  EXPECT_FALSE(std::filesystem::exists("MINAS.DAT"));
}

}  // namespace
}  // namespace minas
