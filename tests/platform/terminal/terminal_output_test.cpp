#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/terminal_canvas.h"
#include "platform/terminal/terminal_session.h"
#include "support/pseudo_terminal.h"

namespace minas {
namespace {

class TerminalOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tty.open(false));
    ASSERT_TRUE(takeTerminal(tty.slave, tty.slave));
    tty.readUntil(TERMINAL_TAKE);
  }
  void TearDown() override {
    giveBackTerminal();
    tty.close();
  }

  // Reads what the terminal has been sent so far into `got`; how much.
  std::size_t drain() {
    const std::size_t before = got.size();
    pollfd p{tty.master, POLLIN, 0};
    char buffer[65536];
    while (poll(&p, 1, 0) == 1) {
      const ssize_t n = ::read(tty.master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got.size() - before;
  }

  std::string got;

  PseudoTerminal tty;
};

// An update larger than the terminal takes at once waits for it; the next
// one, while the terminal reads nothing, is dropped; once it reads, the
// first goes out whole and updates go again.
TEST_F(TerminalOutputTest, ATerminalThatDoesNotReadLosesUpdatesUntilItReadsAgain) {
  TerminalOutput output(tty.slave);
  const std::string picture(1 << 20, 'p');
  EXPECT_TRUE(output.send(picture)) << "queued";
  EXPECT_TRUE(output.waiting());
  EXPECT_FALSE(output.stalled());
  EXPECT_FALSE(output.send("the clock")) << "dropped after a wait of its own";
  EXPECT_TRUE(output.stalled());
  EXPECT_FALSE(output.send("the clock again"));
  std::size_t received = 0;
  while (!output.flush(0)) received += drain();
  received += drain();
  EXPECT_EQ(received, picture.size()) << "the picture whole, nothing of the dropped updates";
  EXPECT_FALSE(output.stalled());
  EXPECT_TRUE(output.send("next"));
  EXPECT_FALSE(output.waiting());
  EXPECT_EQ(drain(), 4u);
}

// What waits of an update that no longer matters is not sent; only what
// ends a sequence the terminal was left inside of.
TEST_F(TerminalOutputTest, ADiscardedUpdateLeavesOnlyItsEnd) {
  TerminalOutput output(tty.slave);
  const std::string picture = "\x1bPq" + std::string(1 << 20, '~');
  EXPECT_TRUE(output.send(picture));
  ASSERT_TRUE(output.waiting());
  output.discard();
  while (!output.flush(0)) drain();
  drain();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.substr(got.size() - 2), "\x1b\\");
  EXPECT_LT(got.size(), picture.size());
}

}  // namespace
}  // namespace minas
