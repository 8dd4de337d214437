#include "game/game_loop.h"

#include <algorithm>

#include "game/board_mouse.h"
#include "game/board_speech.h"
#include "game/game_state.h"
#include "game/show_time.h"
#include "game/uncover.h"
#include "graphics/board_palette.h"
#include "graphics/cell_drawing.h"
#include "graphics/pointer.h"
#include "graphics/start_graphics.h"
#include "platform/console/click_reading.h"
#include "platform/console/key_reading.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/surface.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/system/clock.h"
#include "platform/text/author_credit.h"
#include "platform/text/number_to_text.h"

namespace minas {

namespace {

constexpr int TOP_BAND_LAST_ROW = 40;
constexpr int AUTHOR_X = 430;
constexpr int MESSAGE_COLUMN = 34;
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLOR = TEXT_LIGHT_RED;

constexpr std::string_view STATUS_PREFIX = "Quedan: "_cp;
constexpr std::string_view TOO_MANY_MARKS = "   (te has pasao)"_cp;
constexpr std::string_view WON_MESSAGE = "CONSEGUIDO!!!"_cp;
constexpr std::string_view LOST_MESSAGE = "¡¡¡BOUMMM!!!"_cp;

static_assert(cellTop(BOARD_ROWS + 1) <= SURFACE_HEIGHT - 1 - CLOCK_ABOVE_BOTTOM, "the board ends above the clock");

using StatusText = ShortString<STATUS_PREFIX.size() + NUMBER_TEXT_CAPACITY + TOO_MANY_MARKS.size()>;

// The mines not yet marked; with more marks than mines the count goes
// negative and the player is told so.
void drawStatusLine(std::int16_t minesLeft) {
  StatusText status;
  status.assign(STATUS_PREFIX);
  const NumberText count = numberToText(minesLeft);
  for (char c : count.view()) status.append(c);
  if (minesLeft < 0) {
    for (char c : TOO_MANY_MARKS) status.append(c);
  }
  setColor(COLOR_WHITE);
  outTextXY(0, 0, status.view());
}

// Text sets only its strokes, so a changed counter needs its band blank.
void clearTopBand() {
  for (int y = 0; y <= TOP_BAND_LAST_ROW; ++y) {
    for (int x = 0; x <= getMaxX(); ++x) putPixel(x, y, COLOR_BLACK);
  }
}

// Keeps the clock going until a key or a command of the mouse is waiting;
// true for the mouse's, taken into `mouse`. keyPressed() waits until the
// next event or whole second, so the loop does not spin; a mouse event that
// gives no command (a move inside one cell) draws nothing.
// Draws the clock at `second` of the steady clock, once per change.
void showClock(GameState& g, std::int64_t second) {
  const std::int64_t played = second - g.startSecond;
  if (played == g.shownSeconds) return;
  moveTo(CLOCK_X, getMaxY() - CLOCK_ABOVE_BOTTOM);
  setColor(COLOR_BLUE);
  const ElapsedTime t = computeElapsed(g.startSecond, second);
  showTime(static_cast<std::uint16_t>(t.hours), static_cast<std::uint16_t>(t.minutes),
           static_cast<std::uint16_t>(t.seconds));
  g.shownSeconds = played;
}

bool waitForCommand(GameState& g, BoardCommand& mouse) {
  bool fromMouse = false;
  do {
    showClock(g, getSteadyMilliseconds() / 1000);
  } while (!keyPressed() && !(fromMouse = takeMouseCommand(g, mouse)));
  return fromMouse;
}

// The cell a cursor key moves the pointer to; it stops at the edges and
// never wraps round.
void movePointer(BoardCommand& to, std::uint8_t scan) {
  if (scan == SCAN_UP && to.y >= 2) --to.y;
  if (scan == SCAN_DOWN && to.y <= BOARD_ROWS - 1) ++to.y;
  if (scan == SCAN_LEFT && to.x >= 2) --to.x;
  if (scan == SCAN_RIGHT && to.x <= BOARD_COLUMNS - 1) ++to.x;
}

// A key as the same command a click gives: an extended key counts as its
// second code, at the cell a cursor key brings the pointer to.
BoardCommand keyCommand(const GameState& g) {
  BoardCommand command{readKey(), g.pointerX, g.pointerY, lastKeyArrival()};
  if (command.key == 0) {
    command.key = readKey();
    command.extended = true;
    movePointer(command, command.key);
  }
  return command;
}

void toggleMark(Minefield& field, GameState& g) {
  std::uint8_t& marked = cellOf(field.marked, g.pointerX, g.pointerY);
  // An uncovered cell takes no new mark, but a mark the spread went past
  // can still be taken off.
  if (cellOf(field.uncovered, g.pointerX, g.pointerY) != 0 && marked == 0) return;
  clearTopBand();
  g.minesLeft = static_cast<std::int16_t>(marked != 0 ? g.minesLeft + 1 : g.minesLeft - 1);
  marked = marked != 0 ? 0 : 1;
}

// One command, of a key or of the mouse: the pointer leaves its cell for
// the command's, which the command then acts on. It is timed at its arrival.
void handleCommand(Minefield& field, std::uint16_t mineCount, bool gameWon, GameState& g, const BoardCommand& command) {
  const BoardBefore before = boardBefore(field, g, command);
  g.lastKey = command.key;
  g.lastKeySecond = command.arrival / 1000;
  if (command.x != g.pointerX || command.y != g.pointerY) {
    drawPointer(field, gameWon, g.pointerX, g.pointerY, false);
    g.pointerX = command.x;
    g.pointerY = command.y;
  }
  // An extended key's second code goes through the same tests, so one that
  // equals Enter, Escape or Space acts as that key.
  if (g.lastKey == KEY_ENTER && cellOf(field.marked, g.pointerX, g.pointerY) == 0) {
    uncoverCell(field, mineCount, g.pointerX, g.pointerY, g.gameOver, g.coveredCount, cellFaceShown(gameWon));
  }
  if (g.lastKey == KEY_ESCAPE) g.gameOver = true;
  if (g.lastKey == KEY_SPACE) toggleMark(field, g);
  // Redraws the cells under the arrow as they now stand, a new mark included.
  drawPointer(field, gameWon, g.pointerX, g.pointerY, false);
  sayCommand(before, g, command);
}

}  // namespace

ShowUncoveredCell cellFaceShown(const bool& gameWon) {
  return {[](const void* won, const Minefield& field, std::uint8_t x, std::uint8_t y) {
            drawCellFace(field, *static_cast<const bool*>(won), x, y);
          },
          &gameWon};
}

void playGame(Minefield& field, std::uint16_t mineCount, ElapsedTime& gameTime, bool& gameWon) {
  startGraphics();
  if (!buildMinefield(field, mineCount)) {
    // The settings never let such a count through; were one to come, no
    // game is played rather than a board with fewer mines than asked.
    gameTime = ElapsedTime{};
    gameWon = false;
    return;
  }
  playBuiltMinefield(field, mineCount, gameTime, gameWon);
}

void playBuiltMinefield(Minefield& field, std::uint16_t mineCount, ElapsedTime& gameTime, bool& gameWon) {
  GameState g;
  g.minesLeft = static_cast<std::int16_t>(mineCount);
  drawCoveredBoard();
  describeScreen("Pantalla de minas: tablero de juego");
  // The clock starts once the board is on screen.
  g.startSecond = getSteadyMilliseconds() / 1000;
  setOwnPointerArea(boardPointerArea());
  sayBoardStart(g);

  while (!g.gameOver) {
    setColor(COLOR_GREY);
    outTextXY(AUTHOR_X, 0, AUTHOR_CREDIT);
    drawStatusLine(g.minesLeft);
    drawPointer(field, gameWon, g.pointerX, g.pointerY, true);
    followArea(PictureArea{cellLeft(g.pointerX), cellTop(g.pointerY), CELL_SIZE, CELL_SIZE});
    BoardCommand mouse;
    BoardCommand command = waitForCommand(g, mouse) ? mouse : keyCommand(g);
    // A command that came in just after the second turned is timed in the
    // new one, so the clock shows that second before the command acts: the
    // clock that stops with the game shows the time that is recorded. One
    // that waited behind another while the clock turned is timed at the
    // second shown: the clock never goes back.
    command.arrival = std::max(command.arrival, (g.startSecond + g.shownSeconds) * 1000);
    showClock(g, command.arrival / 1000);
    // gameWon still holds the previous game's outcome here; the drawing of
    // an uncovered mine reads it.
    handleCommand(field, mineCount, gameWon, g, command);
  }

  // Escape leaves cells covered, so it always counts as a loss.
  const bool won = g.coveredCount == static_cast<std::int32_t>(mineCount);
  gotoXY(MESSAGE_COLUMN, MESSAGE_ROW);
  setTextColor(MESSAGE_COLOR);
  write(won ? WON_MESSAGE : LOST_MESSAGE);
  gameWon = won;
  revealBoard(field, gameWon);
  sayOutcome(won ? WON_MESSAGE : LOST_MESSAGE, g);
  // The mouse no longer moves the arrow: the system's pointer shows again.
  clearOwnPointerArea();
  // After a win, closing the window or a termination signal stands for the
  // key that leaves the reveal: the shell still keeps the result.
  if (!won || waitForKeyOrClickOrClose()) readKeyOrClick();
  // Timed up to the arrival of the ending key: the reveal and the last key
  // do not count.
  gameTime = computeElapsed(g.startSecond, g.lastKeySecond);
}

}  // namespace minas
