#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/terminal/kitty_keys.h"
#include "platform/terminal/terminal_canvas.h"
#include "support/pseudo_terminal.h"

namespace minas {
namespace {

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class TerminalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tty.open(false));
    master = tty.master;
    slave = tty.slave;
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override { tty.close(); }

  std::string readUntil(std::string_view wanted) { return tty.readUntil(wanted); }

  // The last bytes sent give the terminal back.
  bool endsRestored() {
    const std::string restore(TERMINAL_RESTORE);
    const std::string& written = tty.readUntil(restore);
    return written.size() >= restore.size() &&
           written.compare(written.size() - restore.size(), restore.size(), restore) == 0;
  }

  void stopAndContinue(bool keyboardProtocol);

  termios now() {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }

  PseudoTerminal tty;
  int master = -1, slave = -1;
  termios before{};
};

TEST_F(TerminalSessionTest, TakenRawWithSignalsAndGivenBackAsItWas) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  const termios raw = now();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C and Ctrl+Z keep their signals";
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_NE(readUntil(TERMINAL_TAKE).find(TERMINAL_TAKE), std::string::npos);
  giveBackTerminal();
  EXPECT_TRUE(sameSettings(now(), before));
  EXPECT_TRUE(endsRestored());
  giveBackTerminal();  // twice gives nothing more
  EXPECT_TRUE(sameSettings(now(), before));
}

// A terminal whose description has no alternate screen (vt100, the Linux
// console) or no mouse is never sent what would take them.
TEST_F(TerminalSessionTest, WhatTheTerminalLacksIsNeitherTakenNorGivenBack) {
  ASSERT_TRUE(takeTerminal(slave, slave, TerminalModes{false, false}));
  const std::string taken = readUntil(TAKE_NO_WRAP);
  giveBackTerminal();
  const std::string given = readUntil(RESTORE_CLEAR);
  for (const std::string& sent : {taken, given}) {
    EXPECT_EQ(sent.find("1049"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("?1000"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("?1006"), std::string::npos) << sent;
  }
  // Without an alternate screen the game drew on the terminal's own: the
  // giving back clears it, after the pen is reset.
  const std::string pen = std::string(RESTORE_PEN) + RESTORE_CLEAR;
  EXPECT_EQ(given.substr(given.size() - pen.size()), pen);
  EXPECT_TRUE(sameSettings(now(), before));
}

// The flags go on the alternate screen's own stack: pushed once it is
// taken, popped before it is left.
TEST_F(TerminalSessionTest, TheKeyboardProtocolIsPoppedBeforeTheRestInTheGivingBack) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  readUntil(TERMINAL_TAKE);
  useKeyboardProtocol();
  EXPECT_NE(readUntil(KEYBOARD_PROTOCOL_PUSH).find(KEYBOARD_PROTOCOL_PUSH), std::string::npos);
  tty.received.clear();
  giveBackTerminal();
  const std::string restore = std::string(KEYBOARD_PROTOCOL_POP) + TERMINAL_RESTORE;
  EXPECT_EQ(readUntil(restore), restore);
  tty.received.clear();
  ASSERT_TRUE(takeTerminal(slave, slave));
  giveBackTerminal();
  EXPECT_EQ(readUntil(TERMINAL_RESTORE).find(KEYBOARD_PROTOCOL_POP), std::string::npos)
      << "a new taking starts without it";
}

TEST_F(TerminalSessionTest, NotATerminalIsRefused) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_FALSE(takeTerminal(pipeEnds[0], pipeEnds[1]));
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST_F(TerminalSessionTest, ReadsTheSize) {
  TerminalSize size;
  ASSERT_TRUE(readTerminalSize(slave, size));
  EXPECT_EQ(size.columns, 80);
  EXPECT_EQ(size.rows, 24);
}

TEST_F(TerminalSessionTest, AResizeAsksForARedrawAndWakesThePoll) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  EXPECT_FALSE(takeRedrawRequest());
  raise(SIGWINCH);
  pollfd p{terminalWakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_FALSE(takeRedrawRequest());
  giveBackTerminal();
}

TEST_F(TerminalSessionTest, AHangUpWakesTheWait) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  raise(SIGHUP);
  pollfd p{terminalWakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_FALSE(takeRedrawRequest()) << "nothing to draw anew";
  giveBackTerminal();
}

// Ways out that end the process: the terminal must be as it was after each.
TEST_F(TerminalSessionTest, EveryWayOutGivesTheTerminalBack) {
  struct Case {
    const char* name;
    int signal;     // sent from outside once the terminal is taken; 0 none
    bool exits;     // the child ends by itself with exit()
    int endSignal;  // the signal that ends it, 0 for an exit
  } cases[] = {
      {"exit without giving back", 0, true, 0},
      {"SIGSEGV from outside", SIGSEGV, false, SIGSEGV},
      {"SIGABRT", SIGABRT, false, SIGABRT},
      {"SIGQUIT (Ctrl+\\)", SIGQUIT, false, SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tty.received.clear();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!takeTerminal(slave, slave)) _exit(99);
      if (c.exits) std::exit(3);
      for (;;) pause();
    }
    readUntil(TERMINAL_TAKE);
    if (c.signal != 0) kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.endSignal == 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 3);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "the signal was passed on";
      EXPECT_EQ(WTERMSIG(status), c.endSignal);
    }
    EXPECT_TRUE(sameSettings(now(), before));
    EXPECT_TRUE(endsRestored()) << tty.received;
  }
}

TEST_F(TerminalSessionTest, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
  for (const bool protocol : {false, true}) {
    SCOPED_TRACE(protocol ? "with the keyboard protocol" : "legacy keys");
    tty.received.clear();
    stopAndContinue(protocol);
  }
}

void TerminalSessionTest::stopAndContinue(bool keyboardProtocol) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    // A group of its own, whose parent is in another group of the session:
    // the kernel drops a stop signal sent to an orphaned group, as the
    // test's own group is when the run was started by setsid.
    if (setpgid(0, 0) != 0) _exit(97);
    if (!takeTerminal(slave, slave)) _exit(99);
    if (keyboardProtocol) useKeyboardProtocol();
    // Waits for the redraw request that the return from the stop makes.
    pollfd p{terminalWakeFd(), POLLIN, 0};
    while (poll(&p, 1, -1) < 0) {
    }
    const char redraw = takeRedrawRequest() ? 'r' : '-';
    if (::write(report[1], &redraw, 1) != 1) _exit(98);
    giveBackTerminal();
    _exit(0);
  }
  close(report[1]);
  const std::string take = std::string(TERMINAL_TAKE) + (keyboardProtocol ? KEYBOARD_PROTOCOL_PUSH : "");
  readUntil(take);
  tty.received.clear();
  kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(sameSettings(now(), before)) << "given back while stopped";
  EXPECT_TRUE(endsRestored());
  EXPECT_EQ(tty.received.find(KEYBOARD_PROTOCOL_POP) != std::string::npos, keyboardProtocol);
  tty.received.clear();
  kill(child, SIGCONT);
  EXPECT_NE(readUntil(take).find(take), std::string::npos) << "taken again";
  char redraw = 0;
  EXPECT_EQ(::read(report[0], &redraw, 1), 1);
  EXPECT_EQ(redraw, 'r');
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(sameSettings(now(), before));
  close(report[0]);
}

// The writes go through a descriptor of the session's own: the one the
// program was given, which the shell shares, keeps blocking.
TEST_F(TerminalSessionTest, TheOutputNeverBlocksAndLeavesTheSharedDescriptorAlone) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  EXPECT_EQ(fcntl(slave, F_GETFL) & O_NONBLOCK, 0);
  ASSERT_TRUE(fillTerminalOutput(master));
  const std::string picture(1 << 20, 'x');
  const long sent = writeToTerminalWithin(slave, picture.data(), picture.size(), 50);
  EXPECT_GE(sent, 0);
  EXPECT_LT(sent, static_cast<long>(picture.size())) << "the terminal reads nothing: the write let go";
  giveBackTerminal();
}

// A termination signal ends the wait for a terminal that does not read at
// once, however long the wait was to be.
TEST_F(TerminalSessionTest, ATerminationEndsAWaitingWrite) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  ASSERT_TRUE(fillTerminalOutput(master));
  raise(SIGTERM);  // noted by the session's handler: the test goes on
  const auto start = std::chrono::steady_clock::now();
  const std::string picture(1 << 20, 'x');
  EXPECT_LT(writeToTerminalWithin(slave, picture.data(), picture.size(), 60000), static_cast<long>(picture.size()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_FALSE(takeRedrawRequest()) << "woken, with nothing to draw anew";
  giveBackTerminal();
}

// An update cut off in the middle (a sixel picture, say) is thrown away
// where the terminal has not read it, and the giving back starts by ending
// whatever the terminal was left inside of.
TEST_F(TerminalSessionTest, ACutOutputIsThrownAwayAndEndedBeforeTheGivingBack) {
  ASSERT_TRUE(takeTerminal(slave, slave));
  readUntil(TERMINAL_TAKE);
  const std::string picture = "\x1bPq" + std::string(1 << 20, '~');
  ASSERT_LT(writeToTerminalWithin(slave, picture.data(), picture.size(), 0), static_cast<long>(picture.size()));
  noteOutputCut(true);
  giveBackTerminal();
  const std::string ending = std::string("\x1b\\") + TERMINAL_RESTORE;
  const std::string& got = readUntil(ending);
  ASSERT_GE(got.size(), ending.size());
  EXPECT_EQ(got.substr(got.size() - ending.size()), ending);
  EXPECT_LT(got.size(), picture.size() / 2) << "what the terminal had not read of the picture was thrown away";
  EXPECT_TRUE(sameSettings(now(), before));
}

}  // namespace
}  // namespace minas
