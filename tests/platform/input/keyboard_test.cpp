#include "platform/input/keyboard.h"

#include <csignal>

#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/present/close_request.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class KeyboardTest : public HeadlessTest {};

// The one place the PC's scan codes are written as numbers: every key map
// uses the names.
TEST(ScanCodes, AreThePcKeyboards) {
  const std::uint8_t names[] = {SCAN_F1,  SCAN_F10,  SCAN_HOME,      SCAN_UP,     SCAN_PAGE_UP, SCAN_LEFT, SCAN_RIGHT,
                                SCAN_END, SCAN_DOWN, SCAN_PAGE_DOWN, SCAN_INSERT, SCAN_DELETE,  SCAN_F12};
  const std::uint8_t pc[] = {59, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 134};
  ASSERT_EQ(std::size(names), std::size(pc));
  for (std::size_t i = 0; i < std::size(pc); ++i) EXPECT_EQ(names[i], pc[i]) << "name " << i;
}

TEST_F(KeyboardTest, ReadKeyGivesExtendedKeysAsTwoCodes) {
  screen.key('a').extendedKey(SCAN_UP).key(KEY_ENTER);
  EXPECT_EQ(readKey(), 'a');
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), SCAN_UP);
  EXPECT_EQ(readKey(), KEY_ENTER);
  EXPECT_THROW(readKey(), ScriptExhausted);
}

TEST_F(KeyboardTest, KeyPressedDoesNotConsume) {
  screen.advance(100).key('x');
  EXPECT_FALSE(waitBrieflyForKey()) << "only time passed";
  EXPECT_TRUE(waitBrieflyForKey());
  EXPECT_TRUE(waitBrieflyForKey());
  EXPECT_EQ(readKey(), 'x');
}

TEST_F(KeyboardTest, AFullQueueKeepsExtendedKeysWhole) {
  KeyQueue q;
  for (int i = 0; i < KeyQueue::CAPACITY - 1; ++i) ASSERT_TRUE(q.push('a'));
  EXPECT_FALSE(q.pushExtended(SCAN_DOWN));
  EXPECT_TRUE(q.push('b'));
  EXPECT_FALSE(q.push('c'));
  for (int i = 0; i < KeyQueue::CAPACITY - 1; ++i) q.pop();
  EXPECT_EQ(q.pop(), 'b');
  EXPECT_TRUE(q.empty());
}

// The window and the page both queue their presses this way.
TEST_F(KeyboardTest, AKeyPressQueuesItsCodes) {
  keyQueue().clear();
  queueKeyPress(KeyPress{KeyPress::CODE, 'a'});
  queueKeyPress(KeyPress{KeyPress::EXTENDED, SCAN_LEFT});
  queueKeyPress(KeyPress{});
  ASSERT_EQ(keyQueue().size(), 3) << "nothing for NONE";
  EXPECT_EQ(keyQueue().pop(), 'a');
  EXPECT_EQ(keyQueue().pop(), 0);
  EXPECT_EQ(keyQueue().pop(), SCAN_LEFT);
}

// What the number row typed and where the key stands travel together.
TEST_F(KeyboardTest, EachCodeKeepsTheNumberRowDigitOfItsKey) {
  keyQueue().clear();
  queueKeyPress(KeyPress{KeyPress::CODE, '&', false, '1'});
  queueKeyPress(KeyPress{KeyPress::CODE, 'x'});
  keyQueue().push(130, '2');
  const struct { std::uint8_t code, rowDigit; } expected[] = {{'&', '1'}, {'x', 0}, {130, '2'}};
  for (const auto& e : expected) {
    EXPECT_EQ(keyQueue().pop(), e.code);
    EXPECT_EQ(keyQueue().lastRowDigit, e.rowDigit);
  }
}

// A pause is asked of the display only for a time that is one, and a close
// request ends the program at the pause's end.
TEST_F(KeyboardTest, DelayPausesForAPositiveTimeOnlyAndEndsOnAClose) {
  delay(1500);
  delay(0);
  delay(-5);
  EXPECT_EQ(screen.totalDelayMs(), 1500);
  EXPECT_EXIT(
      {
        reportCloseRequest(SIGTERM);
        delay(10);
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
}  // namespace minas
