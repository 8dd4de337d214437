/*
 * Checks how pixels become board cells and how queued mouse events become board commands. The
 * first test asks for the cell at pixels on both sides of the board's edges. The second pushes
 * events into the shared mouse queue one at a time and drains the resulting commands after each
 * push. It also plays the game's part by bringing the pointer to each command's cell, so a later
 * event is judged against an up-to-date state.
 */
#include "game/board_mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/cell_drawing.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"

namespace minas {
namespace {

MouseEvent event(MouseEvent::Kind kind, int x, int y, MouseButton button = MouseButton::LEFT, bool onSurface = true) {
  return MouseEvent{kind, button, onSurface, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}
MouseEvent moveTo(int x, int y) { return event(MouseEvent::MOVE, x, y); }
MouseEvent pressAt(MouseButton b, int x, int y) { return event(MouseEvent::PRESS, x, y, b); }

// Coordinates well inside the board, so that a case using one of them is off the board along the
// other axis alone.
constexpr int MIDDLE_Y = 200;
constexpr int MIDDLE_X = 300;
// The last column and row, and the first past them.
constexpr std::uint8_t R = BOARD_COLUMNS, B = BOARD_ROWS;
// Cell numbers start at 1, so cellLeft(PAST_R) is the first pixel to the right of the last column,
// and one less is still in it.
constexpr int PAST_R = BOARD_COLUMNS + 1, PAST_B = BOARD_ROWS + 1;

TEST(BoardMouseTest, PixelsOfTheBoardAndJustOffIt) {
  struct Case {
    int px, py;
    bool onBoard;
    int x, y;
  } cases[] = {
      {cellLeft(1), cellTop(1), true, 1, 1},
      {cellLeft(2) - 1, cellTop(2) - 1, true, 1, 1},
      {cellLeft(2), cellTop(1), true, 2, 1},
      {cellLeft(PAST_R) - 1, cellTop(PAST_B) - 1, true, R, B},
      {cellLeft(1) - 1, MIDDLE_Y, false, 0, 0},
      {cellLeft(PAST_R), MIDDLE_Y, false, 0, 0},
      {MIDDLE_X, cellTop(1) - 1, false, 0, 0},
      {MIDDLE_X, cellTop(PAST_B), false, 0, 0},
      {-5, -5, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at 0, which is no cell, so a hit that left them unwritten would fail. For a miss
    // they are not looked at.
    std::uint8_t x = 0, y = 0;
    ASSERT_EQ(cellAtPixel(c.px, c.py, x, y), c.onBoard) << c.px << ", " << c.py;
    if (c.onBoard) {
      EXPECT_EQ(x, c.x) << c.px << ", " << c.py;
      EXPECT_EQ(y, c.y) << c.px << ", " << c.py;
    }
  }
  // Right and bottom are exclusive: cellLeft(PAST_R) is the area's right edge here and a pixel off
  // the board in the table above.
  const DirtyRect area = boardPointerArea();
  EXPECT_EQ(area.left, 39);
  EXPECT_EQ(area.top, 55);
  EXPECT_EQ(area.right, cellLeft(PAST_R));
  EXPECT_EQ(area.bottom, cellTop(PAST_B));
}

// Events, in order, from a pointer and a mouse at (1, 1), and the commands
// they give.
TEST(BoardMouseTest, CommandsOfMovesAndPresses) {
  // A key of 0 is a plain move of the pointer to the cell.
  struct Command {
    std::uint8_t key, x, y;
  };
  struct Case {
    const char* name;
    std::vector<MouseEvent> events;
    std::vector<Command> commands;
  } cases[] = {
      {"onto the pointer's own cell: nothing", {moveTo(cellLeft(1) + 15, cellTop(1) + 15)}, {}},
      {"onto another cell, then about in it",
       {moveTo(cellLeft(2), cellTop(1)), moveTo(cellLeft(2) + 15, cellTop(1) + 7), moveTo(cellLeft(2) + 8, cellTop(1))},
       {{0, 2, 1}}},
      {"a left press is Enter at its cell",
       {pressAt(MouseButton::LEFT, cellLeft(R) + 3, cellTop(B) + 3)},
       {{KEY_ENTER, R, B}}},
      {"a right press is Space at its cell, moved onto or not",
       {moveTo(cellLeft(5), cellTop(5)), pressAt(MouseButton::RIGHT, cellLeft(5), cellTop(5)),
        pressAt(MouseButton::RIGHT, cellLeft(9), cellTop(3))},
       {{0, 5, 5}, {KEY_SPACE, 5, 5}, {KEY_SPACE, 9, 3}}},
      {"off the board and back into the pointer's cell: nothing",
       {moveTo(cellLeft(1), cellTop(1) - 1), moveTo(cellLeft(1), cellTop(1))},
       {}},
      {"off the board and back into another cell", {moveTo(10, 10), moveTo(cellLeft(3), cellTop(3))}, {{0, 3, 3}}},
      {"presses and moves off the board give nothing",
       {pressAt(MouseButton::LEFT, cellLeft(1) - 1, MIDDLE_Y), pressAt(MouseButton::RIGHT, cellLeft(PAST_R), MIDDLE_Y),
        pressAt(MouseButton::LEFT, MIDDLE_X, cellTop(1) - 1), pressAt(MouseButton::LEFT, MIDDLE_X, cellTop(PAST_B)),
        moveTo(0, 0)},
       {}},
      {"events made on the text screen give nothing",
       {event(MouseEvent::PRESS, cellLeft(4), cellTop(4), MouseButton::LEFT, false),
        event(MouseEvent::MOVE, cellLeft(4), cellTop(4), MouseButton::LEFT, false)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each event alone in the queue, as the window would send them between
    // the game's reads; the game brings its pointer where each command says.
    GameState g;
    g.mouseCellX = g.mouseCellY = 1;
    // The queue is shared by the whole program, so events left by an earlier case must go first.
    MouseQueue& queue = mouseQueue();
    queue.clear();
    std::vector<Command> given;
    for (const MouseEvent& e : c.events) {
      queue.push(e);
      // One event may give no command, so the loop runs until none is left. In the right press
      // case the move gives {0, 5, 5}, the press there gives Space at (5, 5), and the press at (9,
      // 3) gives Space there with no move before it.
      for (BoardCommand command; takeMouseCommand(g, command);) {
        given.push_back({command.key, command.x, command.y});
        g.pointerX = command.x;
        g.pointerY = command.y;
      }
    }
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(given.size(), c.commands.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      EXPECT_EQ(given[i].key, c.commands[i].key) << i;
      EXPECT_EQ(given[i].x, c.commands[i].x) << i;
      EXPECT_EQ(given[i].y, c.commands[i].y) << i;
    }
  }
}

}  // namespace
}  // namespace minas
