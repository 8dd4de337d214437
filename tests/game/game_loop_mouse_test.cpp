// The game played with the mouse: the same commands as the keys, through
// the same loop, to the same picture, outcome and time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/board_mouse.h"
#include "game/game_loop.h"
#include "graphics/board_checks.h"
#include "graphics/board_palette.h"
#include "graphics/start_graphics.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// As the script is queued before play() runs, the checks inside it see the game under way, and
// those after play() see its result.
class GameLoopMouseTest : public HeadlessTest {
 protected:
  // Plays `board` to the end of the script of the display installed.
  void play(const Minefield& board, std::uint16_t mines) {
    startGraphics();
    field = board;
    playBuiltMinefield(field, mines, gameTime, gameWon);
  }

  Minefield field;
  // Starts at values no game gives, so a time that was never written shows up.
  ElapsedTime gameTime{-1, -1, -1};
  bool gameWon = false;
};

// A pixel inside cell (x, y), `n` choosing where in it.
int pixelX(int x, int n = 0) { return cellLeft(x) + (n * 5) % CELL_SIZE; }
// The remainder keeps the pixel inside the cell for every `n` from 0 up. The step differs from the
// one across: `n` = 1 is 5 pixels right and 11 down.
int pixelY(int y, int n = 0) { return cellTop(y) + (n * 11) % CELL_SIZE; }

enum Action { POINT, MARK, UNCOVER };
struct Command {
  int x, y;
  Action action;
};

// A won game on a board with mines at (7, 6) and (6, 7): the spread from
// (1, 1), marks put on, taken off and put on again, the pointer at both far
// edges, Enter on a mark, and the two cells the spread left.
const Minefield BOARD = fieldWithMines({{7, 6}, {6, 7}});
// The second MARK at (7, 6) takes the mark off and the third puts it back, so the UNCOVER there
// meets a mark and does nothing. (6, 6) and (7, 7) are what the spread leaves, and the last of
// them wins.
const Command GAME[] = {
    {1, 1, UNCOVER},        {7, 6, MARK}, {6, 7, MARK},    {7, 6, MARK},    {BOARD_COLUMNS, BOARD_ROWS, POINT},
    {1, BOARD_ROWS, POINT}, {7, 6, MARK}, {7, 6, UNCOVER}, {6, 6, UNCOVER}, {BOARD_COLUMNS, 1, POINT},
    {7, 7, UNCOVER},
};

struct Played {
  std::vector<std::vector<std::uint8_t>> pictures;  // after each command, then the revealed board
  Minefield field;
  ElapsedTime time;
  bool won = false;
};

TEST_F(GameLoopMouseTest, AGamePlayedByTheMouseEndsAsTheSameGameByKeys) {
  // Queues the whole game on `d`, by mouse or by keys, and then plays it. `d` must be the display
  // installed, since play() runs the script of that one. The steps hold `p` by reference, which is
  // sound because they run before this returns.
  auto run = [&](HeadlessDisplay& d, bool byMouse) {
    Played p;
    // Where the arrow will be when the script gets this far. Keys move it cell by cell, so the way
    // to each command is worked out from here.
    int pointerX = 1, pointerY = 1;
    int n = 0;
    for (const Command& c : GAME) {
      d.advance(700);
      if (byMouse) {
        // A click needs no move first; a move inside the cell it reached is
        // nothing.
        if (c.action == POINT || n % 2 == 0) d.mouseMove(pixelX(c.x, n), pixelY(c.y, n));
        // A second move to another pixel of the same cell, which must leave the picture as the
        // keys' single arrival does.
        if (c.action == POINT) d.mouseMove(pixelX(c.x, n + 1), pixelY(c.y, n + 1));
        if (c.action != POINT) {
          d.mousePress(c.action == MARK ? MouseButton::RIGHT : MouseButton::LEFT, pixelX(c.x, n + 2),
                       pixelY(c.y, n + 2));
        }
      } else {
        for (; pointerX < c.x; ++pointerX) d.extendedKey(SCAN_RIGHT);
        for (; pointerX > c.x; --pointerX) d.extendedKey(SCAN_LEFT);
        for (; pointerY < c.y; ++pointerY) d.extendedKey(SCAN_DOWN);
        for (; pointerY > c.y; --pointerY) d.extendedKey(SCAN_UP);
        if (c.action != POINT) d.key(c.action == MARK ? KEY_SPACE : KEY_ENTER);
      }
      ++n;
      d.then([&p] { p.pictures.push_back(surfacePixels()); });
    }
    d.advance(3000);  // the reveal's wait does not count
    if (byMouse) {
      // Off the board, where a click during the game gives nothing; here it still ends the wait
      // after the reveal.
      d.mousePress(MouseButton::LEFT, 5, 5);
    } else {
      d.key('x');
    }
    play(BOARD, 2);
    p.pictures.push_back(surfacePixels());
    p.field = field;
    p.time = gameTime;
    p.won = gameWon;
    EXPECT_TRUE(d.scriptEmpty());
    return p;
  };

  const Played byKeys = run(screen, false);
  // The first display's script is used up by now, so the mouse game gets a display of its own,
  // installed before anything is played.
  HeadlessDisplay second;
  second.install();
  // The first game left this true. Without the reset, a mouse game that never set it would pass as
  // won.
  gameWon = false;
  const Played byMouse = run(second, true);

  EXPECT_TRUE(byKeys.won);
  // 11 waits of 700 ms are 7700 ms, of which the whole seconds count. The 3000 ms after the
  // winning command would have made it 10.
  EXPECT_EQ(byKeys.time.seconds, 7) << "11 commands 0.7 s apart";
  EXPECT_EQ(byMouse.won, byKeys.won);
  EXPECT_EQ(byMouse.time.hours, byKeys.time.hours);
  EXPECT_EQ(byMouse.time.minutes, byKeys.time.minutes);
  EXPECT_EQ(byMouse.time.seconds, byKeys.time.seconds);
  EXPECT_EQ(std::memcmp(&byMouse.field, &byKeys.field, sizeof(Minefield)), 0);
  // Must stop the test on a mismatch, because the loop below indexes both lists.
  ASSERT_EQ(byMouse.pictures.size(), byKeys.pictures.size());
  for (std::size_t i = 0; i < byKeys.pictures.size(); ++i) {
    EXPECT_TRUE(byMouse.pictures[i] == byKeys.pictures[i]) << "the picture after command " << i;
  }
}

TEST_F(GameLoopMouseTest, MovesInsideOneCellDrawAndPresentNothing) {
  int presents = 0;
  std::vector<std::uint8_t> picture;
  // Takes the state that later checks compare with. It is called from within steps, after each
  // change that is meant to happen.
  auto remember = [&] {
    presents = screen.presentCount();
    picture = surfacePixels();
  };
  auto unchanged = [&](const char* what) {
    // `what` is captured by value since it is a parameter and gone when the step runs; the count
    // and the picture are locals of the test and live on until play() returns.
    screen.then([&, what] {
      EXPECT_EQ(screen.presentCount(), presents) << what;
      EXPECT_TRUE(surfaceEquals(picture)) << what;
    });
  };
  screen.mouseMove(pixelX(5), pixelY(5)).then([&] {
    EXPECT_TRUE(arrowShownAt(5, 5));
    EXPECT_FALSE(arrowShownAt(1, 1));
    remember();
  });
  // The four corner pixels of the cell the arrow is already in.
  for (int dx : {0, 15}) {
    for (int dy : {0, 15}) screen.mouseMove(cellLeft(5) + dx, cellTop(5) + dy);
  }
  unchanged("moves about the cell");
  screen.mouseMove(cellLeft(5), cellTop(1) - 1).mouseMove(cellLeft(5) + 3, cellTop(5) + 3);
  unchanged("off the board and back onto the pointer's cell");
  // The key moves the arrow to (6, 5) while the mouse stays in (5, 5). The new state is
  // remembered, since this change is a proper one.
  screen.extendedKey(SCAN_RIGHT).then([&] {
    EXPECT_TRUE(arrowShownAt(6, 5));
    remember();
  });
  screen.mouseMove(cellLeft(5) + 9, cellTop(5) + 9);
  unchanged("the mouse still in the cell it was in: the keys' move stands");
  // The first pixel in a cell other than the mouse's last one takes the arrow along again, from
  // where the keys had left it.
  screen.mouseMove(pixelX(5), pixelY(6)).then([] {
    EXPECT_TRUE(arrowShownAt(5, 6));
    EXPECT_FALSE(arrowShownAt(6, 5));
  });
  screen.key(KEY_ESCAPE).key('x');
  play(fieldWithMines({{FAR_COLUMN, FAR_ROW}}), 1);
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(GameLoopMouseTest, ClicksAndMovesOffTheBoardChangeNothing) {
  // The first four are one pixel past each side, with the other coordinate within the board. The
  // last is just past the corner, off along both axes.
  const int outside[][2] = {
      {cellLeft(1) - 1, 200},
      {cellLeft(BOARD_COLUMNS + 1), 200},
      {300, cellTop(1) - 1},
      {300, cellTop(BOARD_ROWS + 1)},
      {0, 0},
      {20, 460},
      {639, 479},
      {cellLeft(BOARD_COLUMNS + 1), cellTop(BOARD_ROWS + 1)},
  };
  int presents = 0;
  std::vector<std::uint8_t> picture;
  // Remembered in a step, once the first picture of the game has been shown, not while the script
  // is being written.
  screen.then([&] {
    presents = screen.presentCount();
    picture = surfacePixels();
  });
  // Each place gets a move and both buttons, as a press off the board must do nothing even without
  // a move to it first.
  for (const auto& p : outside) {
    screen.mouseMove(p[0], p[1]).mousePress(MouseButton::LEFT, p[0], p[1]).mousePress(MouseButton::RIGHT, p[0], p[1]);
  }
  screen.then([&] {
    EXPECT_EQ(screen.presentCount(), presents);
    EXPECT_TRUE(surfaceEquals(picture));
    EXPECT_TRUE(arrowShownAt(1, 1));
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        // Neither uncovered nor marked: the sum is 0 only if both are, these being flags of 0 or
        // 1.
        ASSERT_EQ(cellOf(field.uncovered, x, y) + cellOf(field.marked, x, y), 0) << x << ", " << y;
      }
    }
  });
  screen.key(KEY_ESCAPE).key('x');
  play(fieldWithMines({{FAR_COLUMN, FAR_ROW}}), 1);
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(GameLoopMouseTest, TheSystemPointerHidesOverTheBoardWhileTheMouseMovesTheArrow) {
  screen.then([] {
    EXPECT_TRUE(systemPointerHiddenAt(screenState().ownPointerArea, true, cellLeft(1), cellTop(1)));
    // The last pixel of the far corner cell still hides the system pointer, while one pixel left
    // of the first column does not.
    EXPECT_TRUE(systemPointerHiddenAt(screenState().ownPointerArea, true, cellLeft(BOARD_COLUMNS + 1) - 1,
                                      cellTop(BOARD_ROWS + 1) - 1));
    EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, cellLeft(1) - 1, cellTop(1)));
    EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 10, 10)) << "the status band";
  });
  // Escape ends the game and reveals the board, and from then on the same place inside the board
  // shows the system pointer.
  screen.key(KEY_ESCAPE).then([] {
    EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, cellLeft(5), cellTop(5)))
        << "the revealed board waits for a click";
  });
  // A move does not end the reveal's wait; a click does.
  screen.mouseMove(100, 100).mousePress(MouseButton::RIGHT, 100, 100);
  play(fieldWithMines({{FAR_COLUMN, FAR_ROW}}), 1);
  // An empty script shows that the game ran through the click and did not end its wait at the move
  // before it.
  EXPECT_TRUE(screen.scriptEmpty());
  EXPECT_FALSE(gameWon);
}

}  // namespace
}  // namespace minas
