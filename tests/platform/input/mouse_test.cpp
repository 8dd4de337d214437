/*
 * Follows mouse events from the queue to the code that reads them: how they are merged or dropped,
 * which picture they belong to, which text cell they hit, and how they share a wait with the
 * keyboard. An event carries the mode it was made in, because the queue can outlast a switch from
 * text to graphics. Some tests use a queue of their own, while the reading tests go through the
 * shared mouseQueue and keyQueue.
 */
#include "platform/input/mouse.h"

#include "platform/console/click_reading.h"
#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/screen/surface.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class MouseTest : public HeadlessTest {};

// The button has no meaning for a move and just fills the field. The casts are needed because
// braces refuse to narrow an int.
MouseEvent move(int x, int y) {
  return MouseEvent{MouseEvent::MOVE, MouseButton::LEFT, true, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y)};
}
MouseEvent press(MouseButton b, int x, int y) {
  return MouseEvent{MouseEvent::PRESS, b, true, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// A move replaces the newest event only if that is a move too. The press at (2, 2) therefore keeps
// the move before it, and five pushes leave three events: (2, 2), the press, (4, 4).
TEST_F(MouseTest, MovesInARowKeepOnlyTheLastButPressesKeepTheirPlace) {
  MouseQueue q;
  q.push(move(1, 1));
  q.push(move(2, 2));
  q.push(press(MouseButton::RIGHT, 2, 2));
  q.push(move(3, 3));
  q.push(move(4, 4));
  ASSERT_EQ(q.size(), 3);
  EXPECT_EQ(q.pop().x, 2);
  const MouseEvent p = q.pop();
  EXPECT_EQ(p.kind, MouseEvent::PRESS);
  EXPECT_EQ(p.button, MouseButton::RIGHT);
  EXPECT_EQ(q.pop().x, 4);
  EXPECT_TRUE(q.empty());
}

TEST_F(MouseTest, AFullQueueDropsPressesButAMoveStillReplacesTheLastMove) {
  MouseQueue q;
  // The x of each press is its index, so the pops below also prove that the order was kept and
  // that the refused press at 99 left nothing behind.
  for (int i = 0; i < MouseQueue::CAPACITY - 1; ++i) ASSERT_TRUE(q.push(press(MouseButton::LEFT, i, 0)));
  ASSERT_TRUE(q.push(move(7, 7)));
  EXPECT_FALSE(q.push(press(MouseButton::LEFT, 99, 0)));
  EXPECT_TRUE(q.push(move(8, 8))) << "takes no new place";
  for (int i = 0; i < MouseQueue::CAPACITY - 1; ++i) EXPECT_EQ(q.pop().x, i);
  EXPECT_EQ(q.pop().x, 8);
  EXPECT_TRUE(q.empty());
}

TEST_F(MouseTest, EventsAreMarkedWithThePictureTheyWereMadeOn) {
  // The open flag is read at the moment of the event, before openGraphics, so this press stays a
  // text event although it is popped in graphics mode.
  mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, 10, 20);
  openGraphics("SVGA256", 2);
  mouseMoved(mouseQueue(), graphicsSurface().open, 30, 40);
  const MouseEvent onText = mouseQueue().pop();
  const MouseEvent onSurface = mouseQueue().pop();
  EXPECT_FALSE(onText.onSurface);
  EXPECT_EQ(onText.x, 10);
  EXPECT_EQ(onText.y, 20);
  EXPECT_TRUE(onSurface.onSurface);
  EXPECT_EQ(onSurface.kind, MouseEvent::MOVE);
}

TEST_F(MouseTest, TextCellsAreEightByEightPixelsWideAndSixteenHigh) {
  // Cells count from 1: column x / 8 + 1 and row y / 16 + 1, so (639, 399) is column 80, row 25. A
  // negative x needs its own check, since -1 / 8 is 0 in C++ and would pass as column 1. Events
  // made on the surface have no text cell.
  struct Case {
    int x, y;
    bool onSurface;
    bool found;
    int column, row;
  } cases[] = {
      {0, 0, false, true, 1, 1},       {7, 15, false, true, 1, 1},    {8, 16, false, true, 2, 2},
      {639, 399, false, true, 80, 25}, {640, 0, false, false, 0, 0},  {0, 400, false, false, 0, 0},
      {-1, 5, false, false, 0, 0},     {100, 100, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    MouseEvent e = press(MouseButton::LEFT, c.x, c.y);
    e.onSurface = c.onSurface;
    int column = 0, row = 0;
    EXPECT_EQ(textCellAt(e, column, row), c.found) << c.x << ", " << c.y;
    if (c.found) {
      EXPECT_EQ(column, c.column) << c.x << ", " << c.y;
      EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
    }
  }
}

TEST_F(MouseTest, TheSystemPointerHidesOnlyInTheGamesAreaOfTheSurface) {
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 100, 100)) << "no area yet";
  // The right and bottom edges are exclusive: x runs from 10 to 29 and y from 20 to 39.
  setOwnPointerArea(DirtyRect{10, 20, 30, 40});
  EXPECT_TRUE(systemPointerHiddenAt(screenState().ownPointerArea, true, 10, 20));
  EXPECT_TRUE(systemPointerHiddenAt(screenState().ownPointerArea, true, 29, 39));
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 30, 39));
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 29, 40));
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 9, 25));
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, false, 15, 25))
      << "the text screen has no pointer of the game";
  clearOwnPointerArea();
  EXPECT_FALSE(systemPointerHiddenAt(screenState().ownPointerArea, true, 15, 25));
}

TEST_F(MouseTest, ReadKeyOrClickTakesAKeyFirstPassesOverMovesAndTakesOneCodeAtATime) {
  screen.mouseMove(5, 5).mouseMove(6, 6).mousePress(MouseButton::RIGHT, 7, 8);
  KeyOrClick first = readKeyOrClick();
  EXPECT_TRUE(first.clicked);
  EXPECT_EQ(first.click.button, MouseButton::RIGHT);
  EXPECT_EQ(first.click.x, 7);
  EXPECT_EQ(first.click.y, 8);

  // The click is queued first, yet both codes of the extended key come out before it, one per
  // call. A click between them would part the 0 from its scan code.
  mousePressed(mouseQueue(), graphicsSurface().open, MouseButton::LEFT, 1, 1);
  keyQueue().pushExtended(SCAN_UP);
  const KeyOrClick zero = readKeyOrClick();
  EXPECT_FALSE(zero.clicked);
  EXPECT_EQ(zero.code, 0);
  EXPECT_EQ(readKeyOrClick().code, SCAN_UP);
  EXPECT_TRUE(readKeyOrClick().clicked) << "the click waited behind the key";
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(MouseTest, AWaitForKeysAloneDropsTheMouseInsteadOfWakingOnIt) {
  // Were the moves kept, every wait of readKey would end at once, for ever.
  screen.mouseMove(1, 1).mousePress(MouseButton::LEFT, 2, 2).key('k');
  // The press is discarded, not saved, so a later wait for a click cannot return this old one.
  EXPECT_EQ(readKey(), 'k');
  EXPECT_TRUE(mouseQueue().empty());
  EXPECT_TRUE(screen.scriptEmpty());
}

}  // namespace
}  // namespace minas
