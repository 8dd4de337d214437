/*
 * Checks how a terminal's features are learned by writing questions to it and reading the replies.
 * The first test hands single replies to the function that records them; the query tests run the
 * whole exchange over a pseudo terminal, where a second thread plays the terminal. Replies and
 * typed keys arrive on the same stream, so a parser and a key sink go into each query. The reply
 * to the device attributes question, sent last, tells that no more replies are to be expected.
 */
#include "platform/terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/terminal/tmux_passthrough.h"
#include "support/pseudo_terminal.h"

namespace minas {
namespace {

// Each reply is noted into fresh capabilities, so whatever it doesn't mention must keep its
// default. Only device attributes return true, as the last reply. Their first number is the
// terminal's class, so a 4 means sixel only after it. Text areas give height before width.
// Oversized numbers stop at 65535: 4294967936 is 2^32 + 640 and would come out as 640 if it
// wrapped in 32 bits.
TEST(CapabilitiesTest, RepliesTellWhatTheTerminalHas) {
  struct Case {
    const char* name;
    const char* reply;
    bool last;
    TerminalCapabilities expected;
  } cases[] = {
      {"xterm as a VT340", "\x1b[?63;1;2;4;6;9;15;16;22;29c", true, {true, true, 0, false, 0, 0, false}},
      {"no sixel", "\x1b[?62;22c", true, {true, false, 0, false, 0, 0, false}},
      {"class 4 is not the attribute", "\x1b[?4;22c", true, {true, false, 0, false, 0, 0, false}},
      {"colour registers", "\x1b[?1;0;256S", false, {false, false, 256, false, 0, 0, false}},
      {"colour registers refused", "\x1b[?1;3;0S", false, {}},
      {"text area", "\x1b[4;384;800t", false, {false, false, 0, false, 800, 384, false}},
      // As large as the kernel's window size can say, no larger, never wrapped.
      {"a text area beyond any screen",
       "\x1b[4;99999999999;4294967936t",
       false,
       {false, false, 0, false, 65535, 65535, false}},
      {"a text area with a size left out", "\x1b[4;48;;640t", false, {}},
      {"colour registers left out", "\x1b[?1;0;S", false, {}},
      {"colour registers beyond count", "\x1b[?1;0;4294967552S", false, {.colorRegisters = 65535}},
      {"kitty", "\x1b_Gi=31;OK\x1b\\", false, {false, false, 0, true, 0, 0, false}},
      {"kitty refuses the format", "\x1b_Gi=31;EINVAL:bad format\x1b\\", false, {}},
      {"pixel mouse known", "\x1b[?1016;2$y", false, {false, false, 0, false, 0, 0, true}},
      {"pixel mouse unknown", "\x1b[?1016;0$y", false, {}},
      {"another reply", "\x1b[?2026;2$y", false, {}},
      {"keyboard protocol, no flags yet", "\x1b[?0u", false, {.keyboardProtocol = true}},
      {"keyboard protocol, flags pushed before", "\x1b[?31u", false, {.keyboardProtocol = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalCapabilities got;
    EXPECT_EQ(noteCapabilityReply(c.reply, got), c.last);
    EXPECT_EQ(got.answered, c.expected.answered);
    EXPECT_EQ(got.sixel, c.expected.sixel);
    EXPECT_EQ(got.colorRegisters, c.expected.colorRegisters);
    EXPECT_EQ(got.kitty, c.expected.kitty);
    EXPECT_EQ(got.pixelWidth, c.expected.pixelWidth);
    EXPECT_EQ(got.pixelHeight, c.expected.pixelHeight);
    EXPECT_EQ(got.pixelMouse, c.expected.pixelMouse);
    EXPECT_EQ(got.keyboardProtocol, c.expected.keyboardProtocol);
  }
}

// Collects the keys as a string and drops every other kind of input.
struct Keys : TerminalInputSink {
  std::string codes;
  void take(const TerminalInput& input) override {
    if (input.kind == TerminalInput::KEY) codes += static_cast<char>(input.key.code);
  }
};

class QueryTest : public ::testing::Test {
 protected:
  // If the pseudo terminal can't be opened, the fatal assertion keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(tty.open(true)); }
  void TearDown() override { tty.close(); }
  PseudoTerminal tty;
  Keys keys;
  TerminalInputParser parser;
};

TEST_F(QueryTest, ReadsTheRepliesAndKeepsTheKeysTypedMeanwhile) {
  std::string sent;
  // queryCapabilities blocks this thread while it waits, so the answers have to come from another
  // one. That thread holds back until the last question has arrived, and types a key between two
  // replies to show that it is neither lost nor taken for part of one.
  std::thread terminal([&] {
    sent = tty.readUntil("\x1b[c");
    EXPECT_TRUE(
        tty.type("\x1b[?1;0;256S"
                 "a"
                 "\x1b[4;480;640t"
                 "\x1b[?63;4c"));
  });
  const TerminalCapabilities got =
      queryCapabilities(tty.slave, tty.slave, CapabilityQuery{CAPABILITY_QUERIES, 1, 10000, 0}, parser, keys);
  // Joining comes before reading the string the other thread fills.
  terminal.join();
  EXPECT_EQ(sent, CAPABILITY_QUERIES);
  EXPECT_TRUE(got.answered);
  EXPECT_TRUE(got.sixel);
  EXPECT_EQ(got.colorRegisters, 256);
  EXPECT_EQ(got.pixelWidth, 640);
  EXPECT_FALSE(got.keyboardProtocol);
  EXPECT_EQ(keys.codes, "a");
}

// Asked before the device attributes, so a terminal without the keyboard
// protocol is known by their reply coming alone.
TEST_F(QueryTest, TheKeyboardProtocolIsAskedBeforeTheDeviceAttributes) {
  const std::string queries = CAPABILITY_QUERIES;
  ASSERT_NE(queries.find("\x1b[?u"), std::string::npos);
  EXPECT_LT(queries.find("\x1b[?u"), queries.find("\x1b[c"));
  std::thread terminal([&] {
    tty.readUntil("\x1b[c");
    EXPECT_TRUE(tty.type("\x1b[?0u\x1b[?62;22c"));
  });
  const TerminalCapabilities got =
      queryCapabilities(tty.slave, tty.slave, CapabilityQuery{CAPABILITY_QUERIES, 1, 10000, 0}, parser, keys);
  terminal.join();
  EXPECT_TRUE(got.keyboardProtocol);
}

// The Linux console prints the questions it does not know: a console
// reader would speak them before the menu.
TEST(CapabilitiesTest, TheLinuxConsoleIsNotAsked) {
  // The name is matched by its beginning, so "linux-16color" counts as the console too; an empty
  // or absent name is still asked.
  struct Case {
    const char* term;
    bool asked;
  } cases[] = {{"linux", false}, {"linux-16color", false}, {"xterm-256color", true}, {"", true}, {nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(none)");
    EXPECT_EQ(asksCapabilities(c.term), c.asked);
  }
}

TEST(TmuxQueriesTest, AreTheQueriesWrappedForThePassthrough) {
  std::string wrapped;
  // Each question is wrapped on its own, then a bare device attributes question follows for tmux
  // itself. Building the string here keeps the written-out constant in step with the wrapping
  // function.
  for (const char* query : {"\x1b[?1;1;0S", "\x1b[14t", "\x1b[c"}) appendTmuxPassthrough(query, wrapped);
  wrapped += "\x1b[c";
  EXPECT_EQ(wrapped, TMUX_CAPABILITY_QUERIES);
}

// tmux answers its own device attributes at once; the terminal around it
// answers through the passthrough, or, without it, not at all.
TEST_F(QueryTest, InsideTmuxTheTerminalAroundItIsWaitedForAfterTmuxAnswered) {
  for (const bool passthrough : {true, false}) {
    SCOPED_TRACE(passthrough ? "passthrough" : "none");
    // Both rounds share one pseudo terminal; text left from the first would satisfy the second
    // round's readUntil before anything was sent.
    tty.received.clear();
    std::thread terminal([&] {
      tty.readUntil(TMUX_CAPABILITY_QUERIES);
      // This is tmux's own reply, without attribute 4. Had the query stopped here, the sixel
      // support and 256 registers typed next would be missed; without passthrough nothing more
      // comes, and the call must still return.
      EXPECT_TRUE(tty.type("\x1b[?1;2c"));
      if (passthrough) {
        EXPECT_TRUE(tty.type("\x1b[?1;0;256S\x1b[?63;1;4c"));
      }
    });
    const TerminalCapabilities got = queryCapabilities(tty.slave, tty.slave, TMUX_QUERY, parser, keys);
    terminal.join();
    EXPECT_EQ(got.sixel, passthrough);
    EXPECT_EQ(got.colorRegisters, passthrough ? 256 : 0);
  }
}

TEST_F(QueryTest, ATerminalThatAnswersNothingIsGivenUpOn) {
  // No thread answers here, so the call has to end by itself; its query carries 100 where the
  // answered ones carry 10000.
  const TerminalCapabilities got =
      queryCapabilities(tty.slave, tty.slave, CapabilityQuery{CAPABILITY_QUERIES, 1, 100, 0}, parser, keys);
  EXPECT_FALSE(got.answered);
  EXPECT_FALSE(got.sixel);
  EXPECT_FALSE(got.kitty);
}

}  // namespace
}  // namespace minas
