#include "game/game_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/board_checks.h"
#include "graphics/board_palette.h"
#include "graphics/start_graphics.h"
#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/render.h"
#include "platform/text/author_credit.h"
#include "support/headless_test.h"

namespace minas {
namespace {

constexpr int CLOCK_Y = SURFACE_HEIGHT - 1 - 30;
const std::string WON = std::string("CONSEGUIDO!!!"_cp);
const std::string LOST = std::string("¡¡¡BOUMMM!!!"_cp);

class GameLoopTest : public HeadlessTest {
 protected:
  // Plays `board` to the end of the script.
  void play(const Minefield& board, std::uint16_t mines) {
    startGraphics();
    field = board;
    mineCount = mines;
    playBuiltMinefield(field, mineCount, gameTime, gameWon);
  }

  void press(std::uint8_t code, int times = 1) {
    for (int i = 0; i < times; ++i) screen.key(code);
  }
  void move(std::uint8_t scan, int times = 1) {
    for (int i = 0; i < times; ++i) screen.extendedKey(scan);
  }
  void check(std::function<void()> step) { screen.then(std::move(step)); }

  static std::string statusLine() {
    std::string text = surfaceText(0, 0, 40, COLOR_WHITE);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  static std::string clock() { return surfaceText(0, CLOCK_Y, 8, COLOR_BLUE); }
  std::string playedTime() const {
    return std::to_string(gameTime.hours) + ":" + std::to_string(gameTime.minutes) + ":" +
           std::to_string(gameTime.seconds);
  }

  // Plays three games, each ended by `end` some time into a wait: the
  // steady clock runs on from game to game, so they start at 0, 1010 and
  // 1990 ms, and their endings arrive at 1010, 1990 and 3010 ms.
  void expectEndingTimedAtArrival(const std::function<void()>& end) {
    struct Case {
      int beforeWait, intoWait;
      const char* time;
    } cases[] = {{980, 30, "0:0:1"}, {970, 10, "0:0:0"}, {1000, 20, "0:0:2"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.beforeWait) + " + " + std::to_string(c.intoWait));
      screen.advance(c.beforeWait);
      screen.passes(c.intoWait);
      end();
      press('x');
      play(Minefield{}, 0);
      EXPECT_EQ(playedTime(), c.time);
      EXPECT_EQ(clock(), std::string("00:00:0") + c.time[4]) << "the stopped clock shows the recorded time";
    }
  }

  // Whether Space or a mark change cleared the top band since the stain.
  static void stainTopBand() { putPixel(300, 20, 9); }
  static bool topBandStained() { return graphicsSurface().pixel(300, 20) == 9; }

  // Pixels in the top band that no text of the game explains.
  static int strayBandPixels() {
    int n = 0;
    for (int y = 0; y <= 40; ++y) {
      for (int x = 0; x < SURFACE_WIDTH; ++x) {
        const bool statusArea = x < 30 * 8 && y < 8;
        const bool authorArea = x >= 430 && y < 8;
        if (!statusArea && !authorArea) n += graphicsSurface().pixel(x, y) != 0;
      }
    }
    return n;
  }

  void expectOutcome(const std::string& message, bool won) {
    expectText(34, 1, message, 12);
    EXPECT_EQ(gameWon, won);
  }

  Minefield field;
  std::uint16_t mineCount = 0;
  ElapsedTime gameTime{-1, -1, -1};
  bool gameWon = false;
};

TEST_F(GameLoopTest, NoMinesIsWonWithOneEnterAndShowsAtOnce) {
  int presentsBefore = 0;
  check([&] {
    presentsBefore = screen.presentCount();
    EXPECT_EQ(statusLine(), "Quedan: 0");
  });
  press(KEY_ENTER);
  check([&] {
    // The whole spread and the reveal reached the screen in one picture.
    EXPECT_EQ(screen.presentCount(), presentsBefore + 1);
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) ASSERT_EQ(tileAt(x, y), TILE_EMPTY) << x << ", " << y;
    }
    expectText(34, 1, WON, 12);
    EXPECT_TRUE(gameWon) << "set before the reveal";
  });
  press('x');
  playGame(field, 0, gameTime, gameWon);
  expectOutcome(WON, true);
  EXPECT_TRUE(graphicsSurface().open) << "the shell closes the surface";
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(GameLoopTest, NewGameRebuildsTheBoardAndDrawsItCovered) {
  std::memset(field.uncovered, 1, sizeof field.uncovered);
  std::memset(field.marked, 1, sizeof field.marked);
  check([&] {
    int mines = 0;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        mines += cellOf(field.content, x, y) == MINE;
        ASSERT_EQ(cellOf(field.uncovered, x, y) + cellOf(field.marked, x, y), 0);
        const bool underArrow = x <= 2 && y <= 2 && !(x == 2 && y == 1);
        if (!underArrow) {
          ASSERT_EQ(tileAt(x, y), TILE_COVERED) << x << ", " << y;
        }
      }
    }
    EXPECT_EQ(mines, 50);
    EXPECT_TRUE(arrowShownAt(1, 1));
    EXPECT_EQ(statusLine(), "Quedan: 50");
    EXPECT_EQ(surfaceText(430, 0, 25, COLOR_GREY), std::string(AUTHOR_CREDIT));
    EXPECT_EQ(clock(), "00:00:00");
    EXPECT_EQ(graphicsSurface().palette[COLOR_LIGHT_GREY][0], 48);
  });
  press(KEY_ESCAPE);
  press('x');
  playGame(field, 50, gameTime, gameWon);
}

TEST_F(GameLoopTest, EscapeAtOnceIsALossInNoTime) {
  gameWon = true;  // the last game was won; this one is not
  press(KEY_ESCAPE);
  press('x');
  playGame(field, 10, gameTime, gameWon);
  expectOutcome(LOST, false);
  EXPECT_EQ(playedTime(), "0:0:0");
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      ASSERT_EQ(tileAt(x, y), cellOf(field.content, x, y) == MINE ? TILE_MINE
                              : cellOf(field.content, x, y) == 0  ? TILE_EMPTY
                                                                  : TILE_DIGIT_1 + cellOf(field.content, x, y) - 1);
    }
  }
}

// No board holds them: no game is played, so no key is waited for.
TEST_F(GameLoopTest, MoreMinesThanCellsPlayNoGame) {
  gameWon = true;
  gameTime = ElapsedTime{1, 2, 3};
  playGame(field, CELL_COUNT + 1, gameTime, gameWon);
  EXPECT_FALSE(gameWon);
  EXPECT_EQ(playedTime(), "0:0:0");
}

TEST_F(GameLoopTest, ClockRunsWhileWaitingAndTimesTheGameToTheEndingKey) {
  check([&] { EXPECT_EQ(clock(), "00:00:00"); });
  screen.advance(1500);
  check([&] { EXPECT_EQ(clock(), "00:00:01"); });
  screen.advance(1000);
  check([&] { EXPECT_EQ(clock(), "00:00:02"); });
  move(SCAN_RIGHT);
  screen.advance(65000);
  check([&] { EXPECT_EQ(clock(), "00:01:07"); });
  press(KEY_ESCAPE);
  screen.advance(5000);  // the reveal and the last key do not count
  check([&] { EXPECT_EQ(clock(), "00:01:07") << "the clock stops with the game"; });
  press('x');
  play(Minefield{}, 0);
  EXPECT_EQ(playedTime(), "0:1:7");
}

TEST_F(GameLoopTest, GameThroughMidnightIsTimedAcrossIt) {
  screen.setTime(23, 59, 58);
  screen.advance(3000);
  check([&] { EXPECT_EQ(clock(), "00:00:03"); });
  press(KEY_ESCAPE);
  press('x');
  play(Minefield{}, 0);
  EXPECT_EQ(playedTime(), "0:0:3");
}

// The time of day going back an hour mid-game (the system clock set back,
// the end of daylight saving) changes neither the clock nor the game's time.
TEST_F(GameLoopTest, TimeOfDaySetBackMidGameChangesNeitherTheClockNorTheTime) {
  screen.advance(2000);
  check([&] {
    EXPECT_EQ(clock(), "00:00:02");
    screen.setTime(11, 0, 2);
  });
  screen.advance(2000);
  check([&] {
    EXPECT_EQ(clock(), "00:00:04");
    EXPECT_EQ(getTimeOfDay().hours, 11) << "the time of day did go back";
  });
  press(KEY_ESCAPE);
  press('x');
  play(Minefield{}, 0);
  EXPECT_EQ(playedTime(), "0:0:4");
}

// A key that arrives just after the clock turned, in a wait that began
// before it, counts the new second.
TEST_F(GameLoopTest, TheEndingKeyIsTimedAtItsArrival) {
  expectEndingTimedAtArrival([&] { press(KEY_ESCAPE); });
}

// A click is timed as a key is: at its arrival, not at the poll before it.
TEST_F(GameLoopTest, TheEndingClickIsTimedAtItsArrival) {
  // No mines: uncovering the first cell wins.
  expectEndingTimedAtArrival([&] { screen.mousePress(MouseButton::LEFT, cellLeft(3) + 5, cellTop(2) + 5); });
}

// Two clicks taken together, and time passes before the second is acted
// on (the first was a long uncovering): the clock shows 00:00:02 in
// between, and the second, which ends the game, must not take it back.
TEST_F(GameLoopTest, ACommandThatWaitedWhileTheClockTurnedDoesNotTakeItBack) {
  const Minefield board = fieldWithMines({{5, 5}});
  check([&] {
    mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::RIGHT, cellLeft(3) + 5, cellTop(3) + 5);
    mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, cellLeft(5) + 5, cellTop(5) + 5);
  });
  screen.passes(2100);
  screen.advance(0);
  press('x');
  play(board, 1);
  expectOutcome(LOST, false);
  EXPECT_EQ(clock(), "00:00:02") << "the stopped clock went back";
  EXPECT_EQ(playedTime(), "0:0:2") << "the stopped clock shows the recorded time";
}

TEST_F(GameLoopTest, MarksCountDownPastZeroAndBackOnACleanBand) {
  const Minefield board = fieldWithMines({{5, 5}, {6, 6}, {7, 7}});
  press(KEY_SPACE);
  check([&] {
    EXPECT_EQ(statusLine(), "Quedan: 2");
    // The flag is under the arrow, drawn before it.
    EXPECT_EQ(graphicsSurface().pixel(cellLeft(1) + 4, cellTop(1) + 3), COLOR_RED);
    EXPECT_EQ(strayBandPixels(), 0);
  });
  for (const char* expected : {"Quedan: 1", "Quedan: 0", "Quedan: -1   (te has pasao)"}) {
    move(SCAN_RIGHT);
    press(KEY_SPACE);
    check([&, expected] { EXPECT_EQ(statusLine(), expected); });
  }
  press(KEY_SPACE);  // off again at (4, 1)
  check([&] {
    EXPECT_EQ(statusLine(), "Quedan: 0");
    EXPECT_EQ(strayBandPixels(), 0) << "the band was cleared before the shorter text";
  });
  move(SCAN_DOWN);
  check([&] {
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(tileAt(x, 1), TILE_MARK) << x;
    EXPECT_EQ(tileAt(4, 1), TILE_COVERED);
  });
  press(KEY_ESCAPE);
  press('x');
  play(board, 3);
  expectOutcome(LOST, false);
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(tileAt(x, 1), TILE_WRONG_MARK) << x;
  EXPECT_EQ(tileAt(6, 6), TILE_MINE);
}

TEST_F(GameLoopTest, SpaceOnAnOpenCellDoesNothingAndTheGameIsWonByHand) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  press(KEY_ENTER);
  check([&] {
    EXPECT_EQ(tileAt(3, 3), TILE_EMPTY);
    EXPECT_EQ(tileAt(6, 6), TILE_COVERED);
    stainTopBand();
  });
  press(KEY_SPACE);
  press(KEY_ENTER);  // on an open cell: nothing either
  check([&] {
    EXPECT_TRUE(topBandStained()) << "Space on an open cell cleared the band";
    EXPECT_EQ(statusLine(), "Quedan: 2");
    EXPECT_EQ(cellOf(field.marked, 1, 1), 0);
  });
  move(SCAN_RIGHT, 5);
  move(SCAN_DOWN, 5);
  press(KEY_ENTER);
  check([&] { EXPECT_EQ(cellOf(field.uncovered, 6, 6), 1); });
  move(SCAN_RIGHT);
  move(SCAN_DOWN);
  press(KEY_ENTER);
  check([&] {
    expectText(34, 1, WON, 12);
    EXPECT_EQ(tileAt(7, 6), TILE_MARK);
    EXPECT_EQ(tileAt(6, 7), TILE_MARK);
    EXPECT_EQ(tileAt(7, 7), TILE_DIGIT_1 + 1);
  });
  press('x');
  play(board, 2);
  expectOutcome(WON, true);
}

TEST_F(GameLoopTest, MarkReachedByTheSpreadCanStillBeTakenOff) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  move(SCAN_RIGHT);
  press(KEY_SPACE);
  move(SCAN_LEFT);
  press(KEY_ENTER);
  check([&] {
    EXPECT_EQ(cellOf(field.uncovered, 2, 1), 1);
    EXPECT_EQ(tileAt(2, 1), TILE_MARK);
    EXPECT_EQ(statusLine(), "Quedan: 1");
  });
  move(SCAN_RIGHT);
  press(KEY_SPACE);
  move(SCAN_DOWN);
  check([&] {
    EXPECT_EQ(statusLine(), "Quedan: 2");
    EXPECT_EQ(tileAt(2, 1), TILE_EMPTY);
  });
  move(SCAN_UP);
  check(stainTopBand);
  press(KEY_SPACE);  // the cell is open and no longer marked
  check([&] {
    EXPECT_TRUE(topBandStained());
    EXPECT_EQ(cellOf(field.marked, 2, 1), 0);
  });
  press(KEY_ESCAPE);
  press('x');
  play(board, 2);
  expectOutcome(LOST, false);
}

TEST_F(GameLoopTest, EnterOnAMarkDoesNothing) {
  const Minefield board = fieldWithMines({{1, 1}});
  press(KEY_SPACE);
  press(KEY_ENTER);
  check([&] {
    EXPECT_EQ(cellOf(field.uncovered, 1, 1), 0);
    EXPECT_EQ(rowString(1, 34, 46), std::string(13, ' ')) << "the game goes on";
  });
  press(KEY_ESCAPE);
  press('x');
  play(board, 1);
  expectOutcome(LOST, false);
  EXPECT_EQ(tileAt(1, 1), TILE_MARK);
}

TEST_F(GameLoopTest, MineHitIsALossAndTheRevealShowsTheMines) {
  const Minefield board = fieldWithMines({{2, 1}, {FAR_COLUMN, FAR_ROW}});
  gameWon = true;
  move(SCAN_RIGHT);
  press(KEY_ENTER);
  press('x');
  play(board, 2);
  expectOutcome(LOST, false);
  EXPECT_EQ(tileAt(2, 1), TILE_MINE);
  EXPECT_EQ(tileAt(FAR_COLUMN, FAR_ROW), TILE_MINE);
  EXPECT_EQ(tileAt(1, 1), TILE_DIGIT_1);
  EXPECT_FALSE(arrowShownAt(2, 1)) << "the pointer was hidden before the reveal";
}

TEST_F(GameLoopTest, PointerStopsAtTheEdges) {
  struct Step {
    std::uint8_t scan;
    int times;
    int x, y;
  };
  // Past the edges: more presses than the board has cells across and down.
  constexpr int R = BOARD_COLUMNS, B = BOARD_ROWS;
  const Step steps[] = {{SCAN_UP, 1, 1, 1},         {SCAN_LEFT, 1, 1, 1},      {SCAN_RIGHT, R + 5, R, 1},
                        {SCAN_DOWN, B + 8, R, B},   {SCAN_RIGHT, 1, R, B},     {SCAN_LEFT, 1, R - 1, B},
                        {SCAN_UP, 1, R - 1, B - 1}, {SCAN_F1, 1, R - 1, B - 1}};  // not a cursor key
  for (const Step& s : steps) {
    move(s.scan, s.times);
    check([s] {
      EXPECT_TRUE(arrowShownAt(s.x, s.y)) << "after " << s.times << " x " << int{s.scan};
      int arrows = 0;
      for (int x = 1; x <= BOARD_COLUMNS; ++x) {
        for (int y = 1; y <= BOARD_ROWS; ++y) arrows += arrowShownAt(x, y);
      }
      EXPECT_EQ(arrows, 1);
    });
  }
  press(KEY_ESCAPE);
  press('x');
  play(fieldWithMines({{10, 10}}), 1);
}

TEST_F(GameLoopTest, ExtendedKeysWithTheCodesOfSpaceAndEscapeActAsThem) {
  screen.key(0).key(KEY_SPACE);
  check([&] {
    EXPECT_EQ(cellOf(field.marked, 1, 1), 1);
    EXPECT_EQ(statusLine(), "Quedan: 4");
  });
  screen.key(0).key(KEY_ESCAPE);
  press('x');
  play(fieldWithMines({{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}), 5);
  expectOutcome(LOST, false);
}

TEST_F(GameLoopTest, ExtendedKeyAfterTheRevealLeavesItsSecondCode) {
  press(KEY_ESCAPE);
  move(SCAN_UP);
  play(Minefield{}, 0);
  // The next reader, the main menu, gets the second code.
  EXPECT_EQ(readKey(), SCAN_UP);
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(GameLoopTest, OutcomeMessageIsReadableOverTheBoardScreen) {
  press(KEY_ESCAPE);
  check([&] {
    const Frame& frame = screen.picture();
    ASSERT_EQ(frame.height, SURFACE_HEIGHT);
    int ink = 0;
    // (34, 1) is pixel (264, 0); 12 cells of 8 x 16 over the black band.
    for (int y = 0; y < 16; ++y) {
      for (int x = 264; x < 264 + 12 * 8; ++x) {
        const std::uint32_t rgb = frame.pixelRgb(x, y);
        ASSERT_TRUE(rgb == TEXT_COLOR_RGB[12] || rgb == 0) << x << ", " << y;
        ink += rgb == TEXT_COLOR_RGB[12];
      }
    }
    EXPECT_GT(ink, 12 * 10);
  });
  press('x');
  play(Minefield{}, 0);
}

}  // namespace
}  // namespace minas
