/*
 * Checks how a game pad becomes key presses: buttons map to keys, stick positions to directions,
 * and held directions repeat on a timer. PadPresses joins these steps, remembering where each
 * stick points so that only a change counts as a press. Times are passed in as milliseconds, so no
 * test waits for real, and the calls on one object build on the state left by those before.
 */
#include "platform/input/pad_keys.h"

#include <gtest/gtest.h>

#include "platform/input/pad_presses.h"
#include "platform/input/pad_repeat.h"

namespace minas {
namespace {

// A and START give the same code, so the pad tag is what still tells them apart. NONE gives a
// press without an action, which has nothing to queue.
TEST(PadKeysTest, EachButtonIsTheKeyItStandsForTaggedWithItself) {
  struct Case {
    PadButton button;
    int action;
    int code;
  } cases[] = {
      {PadButton::A, KeyPress::CODE, KEY_ENTER},
      {PadButton::START, KeyPress::CODE, KEY_ENTER},
      {PadButton::B, KeyPress::CODE, KEY_SPACE},
      {PadButton::X, KeyPress::CODE, KEY_SPACE},
      {PadButton::BACK, KeyPress::CODE, KEY_ESCAPE},
      {PadButton::UP, KeyPress::EXTENDED, SCAN_UP},
      {PadButton::DOWN, KeyPress::EXTENDED, SCAN_DOWN},
      {PadButton::LEFT, KeyPress::EXTENDED, SCAN_LEFT},
      {PadButton::RIGHT, KeyPress::EXTENDED, SCAN_RIGHT},
      // A key the board ignores, which still leaves a screen that waits for any.
      {PadButton::Y, KeyPress::CODE, KEY_TAB},
      {PadButton::OTHER, KeyPress::CODE, KEY_TAB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    const KeyPress press = padKeyPress(c.button);
    EXPECT_EQ(press.action, c.action);
    EXPECT_EQ(press.code, c.code);
    EXPECT_EQ(press.pad, c.button);
    EXPECT_EQ(press.rowDigit, 0);
  }
  EXPECT_EQ(padKeyPress(PadButton::NONE).action, KeyPress::NONE);
}

// Up is negative y. The axis pushed further wins, as in (-20000, 25000), which is down, and a tie
// goes to the horizontal one. The dead zone includes its edge: exactly half the range is still at
// rest.
TEST(PadKeysTest, TheStickPointsWhereItIsPushedFurthestOutsideItsDeadZone) {
  struct Case {
    const char* name;
    int x, y;
    PadButton direction;
  } cases[] = {
      {"at rest", 0, 0, PadButton::NONE},
      {"drifting", 3000, -4000, PadButton::NONE},
      {"at the dead zone's edge", STICK_RANGE / 2, 0, PadButton::NONE},
      {"just past it", STICK_RANGE / 2 + 1, 0, PadButton::RIGHT},
      {"left", -STICK_RANGE, 100, PadButton::LEFT},
      {"up", 2000, -STICK_RANGE, PadButton::UP},
      {"down", 0, 30000, PadButton::DOWN},
      {"down and a little left", -20000, 25000, PadButton::DOWN},
      {"a diagonal goes sideways", 20000, 20000, PadButton::RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stickDirection(c.x, c.y), c.direction);
  }
}

TEST(PadRepeatTest, AHeldDirectionRepeatsAfterTheDelayThenTwelveASecond) {
  // The division is a whole-number one, so an interval from 77 to 83 ms satisfies it.
  static_assert(PAD_REPEAT_DELAY_MS == 400 && 1000 / PAD_REPEAT_INTERVAL_MS == 12);
  PadRepeat repeat;
  repeat.press(PadButton::LEFT, 1000);
  // waitMs gives the time left until the next repeat, capped by its second argument. At 1300 there
  // are 100 ms left, but the cap of 50 wins. An overdue repeat gives 0, not a negative wait.
  EXPECT_EQ(repeat.waitMs(1000, 5000), PAD_REPEAT_DELAY_MS) << "the wait ends at the repeat";
  EXPECT_EQ(repeat.waitMs(1300, 50), 50) << "or earlier";
  EXPECT_EQ(repeat.take(1399), PadButton::NONE);
  EXPECT_EQ(repeat.take(1400), PadButton::LEFT);
  EXPECT_EQ(repeat.take(1400), PadButton::NONE) << "one per wait";
  EXPECT_EQ(repeat.waitMs(1400, 5000), PAD_REPEAT_INTERVAL_MS);
  EXPECT_EQ(repeat.take(1400 + PAD_REPEAT_INTERVAL_MS), PadButton::LEFT);
  // A wait that came late (a slow frame) takes one, and the next is a whole
  // interval after it: no burst to catch up.
  EXPECT_EQ(repeat.take(3000), PadButton::LEFT);
  EXPECT_EQ(repeat.take(3001), PadButton::NONE);
  EXPECT_EQ(repeat.waitMs(3000, 5000), PAD_REPEAT_INTERVAL_MS);
  EXPECT_EQ(repeat.waitMs(9000, 5000), 0) << "overdue";
}

TEST(PadRepeatTest, OnlyTheLastDirectionHeldRepeatsAndLettingGoStopsIt) {
  PadRepeat repeat;
  // With no direction held there is nothing to wait for, so waitMs returns the whole limit, 700.
  repeat.press(PadButton::A, 0);
  EXPECT_EQ(repeat.take(10000), PadButton::NONE) << "buttons do not repeat";
  EXPECT_EQ(repeat.waitMs(0, 700), 700);
  repeat.press(PadButton::UP, 0);
  repeat.press(PadButton::RIGHT, 200);
  // UP would have been due at 400, but RIGHT took its place at 200 and is due at 600. Letting go
  // of UP must not stop RIGHT, since the release names a direction that is no longer the repeating
  // one.
  EXPECT_EQ(repeat.take(500), PadButton::NONE) << "the delay starts again";
  repeat.release(PadButton::UP);
  EXPECT_EQ(repeat.take(600), PadButton::RIGHT) << "another button let go";
  repeat.release(PadButton::RIGHT);
  EXPECT_EQ(repeat.take(10000), PadButton::NONE);
  repeat.press(PadButton::DOWN, 0);
  repeat.releaseAll();
  EXPECT_EQ(repeat.take(10000), PadButton::NONE) << "its pad pulled out";
}

TEST(PadPressesTest, AStickPressesOnlyWhenItComesToPointElsewhereAndLetsGoOfWhereItPointed) {
  PadPresses presses;
  EXPECT_EQ(presses.stick(0, PadButton::RIGHT, 0).pad, PadButton::RIGHT);
  // Reporting the same direction again must not restart the delay: the repeat is due at 400,
  // counted from 0, not at 500.
  EXPECT_EQ(presses.stick(0, PadButton::RIGHT, 100).action, KeyPress::NONE) << "still right";
  EXPECT_EQ(presses.repeat(400).pad, PadButton::RIGHT) << "held since the first";
  // Stick 1 has a state of its own. It was already at rest, so its report releases nothing and
  // stick 0 goes on repeating.
  EXPECT_EQ(presses.stick(1, PadButton::NONE, 450).action, KeyPress::NONE) << "another pad's stick at rest";
  EXPECT_EQ(presses.repeat(500).pad, PadButton::RIGHT);
  EXPECT_EQ(presses.stick(0, PadButton::NONE, 550).action, KeyPress::NONE);
  EXPECT_EQ(presses.repeat(10000).action, KeyPress::NONE) << "let go at rest";
  EXPECT_EQ(presses.stick(0, PadButton::UP, 20000).pad, PadButton::UP);
  // Forgetting the pad clears its direction as well as the repeat. If UP were remembered, the same
  // push at 30000 would count as no change and give no press.
  presses.gone(0);
  EXPECT_EQ(presses.repeat(30000).action, KeyPress::NONE) << "its pad gone";
  EXPECT_EQ(presses.stick(0, PadButton::UP, 30000).pad, PadButton::UP) << "a pad there again starts at rest";
  // Stick numbers run from 0 to MAX_STICKS - 1, and one past the end is ignored.
  EXPECT_EQ(presses.stick(PadPresses::MAX_STICKS, PadButton::UP, 0).action, KeyPress::NONE);
  EXPECT_EQ(presses.down(PadButton::START, 0).code, KEY_ENTER);
  presses.up(PadButton::UP);
  EXPECT_EQ(presses.repeat(40000).action, KeyPress::NONE);
}

}  // namespace
}  // namespace minas
