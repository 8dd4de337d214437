#include "platform/terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

namespace minas {
namespace {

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
      {"kitty", "\x1b_Gi=31;OK\x1b\\", false, {false, false, 0, true, 0, 0, false}},
      {"kitty refuses the format", "\x1b_Gi=31;EINVAL:bad format\x1b\\", false, {}},
      {"pixel mouse known", "\x1b[?1016;2$y", false, {false, false, 0, false, 0, 0, true}},
      {"pixel mouse unknown", "\x1b[?1016;0$y", false, {}},
      {"another reply", "\x1b[?2026;2$y", false, {}},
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
  }
}

struct Keys : TerminalInputSink {
  std::string codes;
  void take(const TerminalInput& input) override {
    if (input.kind == TerminalInput::KEY) codes += static_cast<char>(input.key.code);
  }
};

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tty.open(true)); }
  void TearDown() override { tty.close(); }
  PseudoTerminal tty;
  Keys keys;
  TerminalInputParser parser;
};

TEST_F(QueryTest, ReadsTheRepliesAndKeepsTheKeysTypedMeanwhile) {
  std::string sent;
  std::thread terminal([&] {
    sent = tty.readUntil("\x1b[c");
    EXPECT_TRUE(tty.type("\x1b[?1;0;256S" "a" "\x1b[4;480;640t" "\x1b[?63;4c"));
  });
  const TerminalCapabilities got = queryCapabilities(tty.slave, tty.slave, parser, keys, 10000);
  terminal.join();
  EXPECT_EQ(sent, CAPABILITY_QUERIES);
  EXPECT_TRUE(got.answered);
  EXPECT_TRUE(got.sixel);
  EXPECT_EQ(got.colorRegisters, 256);
  EXPECT_EQ(got.pixelWidth, 640);
  EXPECT_EQ(keys.codes, "a");
}

TEST_F(QueryTest, ATerminalThatAnswersNothingIsGivenUpOn) {
  const TerminalCapabilities got = queryCapabilities(tty.slave, tty.slave, parser, keys, 100);
  EXPECT_FALSE(got.answered);
  EXPECT_FALSE(got.sixel);
  EXPECT_FALSE(got.kitty);
}

}  // namespace
}  // namespace minas
