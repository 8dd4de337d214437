#include "shell/program.h"

#include "platform/keyboard.h"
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

}  // namespace
}  // namespace minas
