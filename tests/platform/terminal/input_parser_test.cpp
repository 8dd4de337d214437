#include "platform/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <string>


namespace minas {
namespace {

// Each input as a short word: "c13" a code, "x72" an extended key, "move
// 2,3", "left 9,4", "right 0,0", "reply <bytes after ESC>".
std::string describe(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::KEY:
      return (input.key.action == KeyPress::EXTENDED ? "x" : "c") + std::to_string(input.key.code);
    case TerminalInput::MOUSE_MOVE:
    case TerminalInput::MOUSE_PRESS: {
      const char* what = input.kind == TerminalInput::MOUSE_MOVE  ? "move"
                         : input.button == MouseButton::LEFT ? "left"
                                                              : "right";
      return std::string(what) + (input.pixels ? " px " : " ") + std::to_string(input.x) + "," + std::to_string(input.y);
    }
    case TerminalInput::REPLY:
      return "reply " + std::string(input.reply.substr(1));
    case TerminalInput::NONE:
      break;
  }
  return "none";
}

// Everything the parser gives for `bytes`, fed at once, taken at `now`.
std::string parse(TerminalInputParser& parser, std::string_view bytes, std::int64_t fed, std::int64_t now) {
  parser.feed(bytes, fed);
  std::string all;
  TerminalInput input;
  while (parser.next(input, now)) all += (all.empty() ? "" : " ") + describe(input);
  return all;
}

std::string parse(std::string_view bytes) {
  TerminalInputParser parser;
  return parse(parser, bytes, 0, TerminalInputParser::ESCAPE_WAIT_MS);
}

TEST(TerminalInputTest, KeysBecomeTheGamesCodes) {
  struct Case {
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "x72 x80 x77 x75"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "x72 x80 x77 x75"},
      {"\x1b[1;5A", "x72"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~", "x71 x79 x71 x79 x71 x79"},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "x73 x81 x82 x83"},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~", "x59 x62 x63 x68 x134"},
      {"\r\n\x7f\b\t 0123456789", "c13 c13 c8 c8 c9 c32 c48 c49 c50 c51 c52 c53 c54 c55 c56 c57"},
      {"\x1bOM\x1bOp\x1bOy", "c13 c48 c57"},
      {"Pepe", "c80 c101 c112 c101"},
      {"\x01\x1a", "c1 c26"},
      {"\x1b" "a" "\x1bZ", "x30 x44"},
      // Ñ, é and ¡ have their own bytes; Á and ł fold; € and 中 have none.
      {"\xc3\x91\xc3\xa9\xc2\xa1\xc3\x81\xc5\x82\xe2\x82\xac\xe4\xb8\xad", "c165 c130 c173 c65 c108"},
      // Sequences the game has no use for: focus, a cursor report, shift+Tab, a stray byte.
      {"\x1b[I\x1b[O\x1b[12;5R\x1b[Z\x80x", "c120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(parse(c.bytes), c.expected);
  }
}

TEST(TerminalInputTest, ALoneEscapeIsTheKeyOnceNothingFollowedForFiftyMilliseconds) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b", 1000, 1000), "");
  EXPECT_EQ(parser.deadline(), 1050);
  EXPECT_EQ(parse(parser, "", 1000, 1049), "");
  EXPECT_EQ(parse(parser, "", 1000, 1050), "c27");
  EXPECT_EQ(parser.deadline(), -1);
  // Two presses in one read: each is the key.
  EXPECT_EQ(parse(parser, "\x1b\x1b", 2000, 2050), "c27 c27");
}

TEST(TerminalInputTest, ASequenceSplitOverReadsIsOneKey) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b", 0, 0), "");
  EXPECT_EQ(parse(parser, "[", 30, 30), "");
  EXPECT_EQ(parse(parser, "A", 60, 60), "x72") << "no Escape: each part came within the wait";
  EXPECT_EQ(parse(parser, "\xc3", 100, 100), "");
  EXPECT_EQ(parse(parser, "\xb1", 110, 110), "c164");
  EXPECT_EQ(parse(parser, "\x1b[<0;1", 200, 200), "");
  EXPECT_EQ(parse(parser, "0;5M", 210, 210), "left 9,4");
}

TEST(TerminalInputTest, AnIncompleteSequenceLeftAloneIsAnEscapeAndItsCharacters) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b[", 0, TerminalInputParser::ESCAPE_WAIT_MS), "c27 c91");
  EXPECT_EQ(parse(parser, "\xc3", 0, TerminalInputParser::ESCAPE_WAIT_MS), "") << "half a character is dropped";
}

TEST(TerminalInputTest, SgrMouseGivesMovesAndClicks) {
  struct Case {
    const char* name;
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"press, then its release", "\x1b[<0;10;5M\x1b[<0;10;5m", "left 9,4"},
      {"right press and release", "\x1b[<2;1;1M\x1b[<2;1;1m", "right 0,0"},
      {"a release without its press", "\x1b[<2;3;4m", "right 2,3"},
      {"moves, with a button held or none", "\x1b[<35;3;4M\x1b[<32;5;6M", "move 2,3 move 4,5"},
      {"wheel and middle button", "\x1b[<64;1;1M\x1b[<65;1;1M\x1b[<1;1;1M\x1b[<1;1;1m", ""},
      {"with modifiers", "\x1b[<16;7;8M", "left 6,7"},
      {"malformed", "\x1b[<0;1M\x1b[<0;1;;1M", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.bytes), c.expected);
  }
}

TEST(TerminalInputTest, PixelMouseReportsPixels) {
  TerminalInputParser parser;
  parser.setPixelMouse(true);
  EXPECT_EQ(parse(parser, "\x1b[<0;321;241M", 0, 0), "left px 320,240");
}

TEST(TerminalInputTest, RepliesComeOutWholeBetweenKeys) {
  EXPECT_EQ(parse("a\x1b[?62;4;22c" "b"), "c97 reply [?62;4;22c c98");
  EXPECT_EQ(parse("\x1b[?1;0;256S\x1b[4;480;640t"), "reply [?1;0;256S reply [4;480;640t");
  EXPECT_EQ(parse("\x1b_Gi=31;OK\x1b\\\x1bP1$r0m\x1b\\"), "reply _Gi=31;OK\x1b\\ reply P1$r0m\x1b\\");
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b_Gi=31;O", 0, 0), "") << "waits for the rest";
  EXPECT_EQ(parse(parser, "K\x1b\\", 10, 10), "reply _Gi=31;OK\x1b\\");
}

}  // namespace
}  // namespace minas
