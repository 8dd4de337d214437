#include "platform/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace minas {
namespace {

// Each input as a short word: "c13" a code, "x72" an extended key, "move
// 2,3", "left 9,4", "right 0,0", "reply <bytes after ESC>", "signal 2"; a
// code from a number-row key ends in its digit: "c38/1".
std::string describe(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::KEY:
      return (input.key.action == KeyPress::EXTENDED ? "x" : "c") + std::to_string(input.key.code) +
             (input.key.rowDigit != 0 ? "/" + std::string(1, static_cast<char>(input.key.rowDigit)) : "");
    case TerminalInput::MOUSE_MOVE:
    case TerminalInput::MOUSE_PRESS: {
      const char* what = input.kind == TerminalInput::MOUSE_MOVE ? "move"
                         : input.button == MouseButton::LEFT     ? "left"
                                                                 : "right";
      return std::string(what) + (input.pixels ? " px " : " ") + std::to_string(input.x) + "," +
             std::to_string(input.y);
    }
    case TerminalInput::REPLY:
      return "reply " + std::string(input.reply.substr(1));
    case TerminalInput::SIGNAL:
      return "signal " + std::to_string(input.signal);
    case TerminalInput::NONE:
      break;
  }
  // An empty input that next() handed out would show as this word and fail the comparison, not
  // pass unseen.
  return "none";
}

// Everything the parser gives for `bytes`, fed at once, taken at `now`.
std::string parse(TerminalInputParser& parser, std::string_view bytes, std::int64_t fed, std::int64_t now) {
  // `fed` is when the bytes arrived and `now` when inputs are asked for. Empty bytes with a later
  // `now` stand for time passing with nothing read.
  parser.feed(bytes, fed);
  std::string all;
  TerminalInput input;
  while (parser.next(input, now)) all += (all.empty() ? "" : " ") + describe(input);
  return all;
}

std::string parse(std::string_view bytes) {
  TerminalInputParser parser;
  // Taken exactly when the wait for a lone Escape is over, so an Escape wrongly left by itself at
  // the end shows as c27.
  return parse(parser, bytes, 0, TerminalInputParser::ESCAPE_WAIT_MS);
}

TEST(TerminalInputTest, KeysBecomeTheGamesCodes) {
  // Terminals differ in what they send, so several forms lead to one code: arrows with "[" or "O",
  // Enter as CR or LF, Backspace as 0x7f or 8. Escape before a letter is Alt, which gives the scan
  // code, x30 for A. That literal is written in two pieces because "a" right after \x1b would be
  // read as one more hex digit.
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
      {"\x1b"
       "a"
       "\x1bZ",
       "x30 x44"},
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

// kitty's keyboard protocol, flags 1, 4, 8 and 16: every key an escape
// code with its text and, where the layout differs from the US one, the
// key it is there.
TEST(TerminalInputTest, KittyKeysBecomeTheGamesCodes) {
  // The first field is the key, with its shifted and US-layout forms after colons; then come the
  // modifiers with the kind of event, then the text. In "38:49:49;2;49" the text 49 gives the code
  // and the US key 49 the digit, so the word is c49/1. Without text, the key itself or its shifted
  // form is the code.
  struct Case {
    const char* name;
    const char* bytes;
    // The modifier number is one more than its bits: 2 is Shift, 3 Alt, 5 Ctrl. So 99;5 is Ctrl+C
    // and gives signal 2, while 99;3 is Alt+C and gives x46. 65 and 129 are the locks alone and
    // must not count as modifiers. In this protocol Ctrl+C is an escape code and not byte 3, so
    // the tty raises no signal and the parser has to report it.
    std::string expected;
  } cases[] = {
      {"Enter, Tab, Backspace, Escape, keypad Enter", "\x1b[13u\x1b[9u\x1b[127u\x1b[27u\x1b[57414u",
       "c13 c9 c8 c27 c13"},
      {"space and letters with their text", "\x1b[32;;32u\x1b[97;;97u\x1b[97:65;2;65u", "c32 c97 c65"},
      {"AZERTY's key marked 1: & typed, 1 on the row", "\x1b[38::49;;38u", "c38/1"},
      {"the same key with Shift types 1", "\x1b[38:49:49;2;49u", "c49/1"},
      {"AZERTY's key marked 2 types é", "\x1b[233::50;;233u", "c130/2"},
      {"a US layout's 4 names no base key", "\x1b[52;;52u", "c52/4"},
      {"the keypad's digits are not the row's", "\x1b[57400;129;49u", "c49"},
      {"no text reported: the key, shifted with Shift", "\x1b[98u\x1b[98:66;2u", "c98 c66"},
      {"Caps Lock and Num Lock leave the text alone", "\x1b[97:65;65;65u", "c65"},
      {"text the code page folds or lacks", "\x1b[322;;322u\x1b[8364;;8364u", "c108"},
      {"Ctrl and Alt with letters", "\x1b[97;5u\x1b[122;3u\x1b[38::49;5u", "c1 x44"},
      {"Ctrl+C, Ctrl+Z and Ctrl+\\ are the tty's signals", "\x1b[99;5u\x1b[122;5u\x1b[92;5u",
       "signal 2 signal 20 signal 3"},
      {"Alt+C is no signal", "\x1b[99;3u", "x46"},
      {"a repeat is a press, a release nothing", "\x1b[97;1:2;97u\x1b[97;1:3u\x1b[13;1:3u", "c97"},
      {"Shift and Ctrl alone, Caps Lock", "\x1b[57441;2u\x1b[57442;5u\x1b[57358u", ""},
      {"keypad's cursor keys", "\x1b[57417u\x1b[57420u\x1b[57423u\x1b[57426u", "x75 x80 x71 x83"},
      {"arrows, with modifiers and repeated", "\x1b[1;2A\x1b[1;1:2B\x1b[1;1:3C", "x72 x80"},
      {"Home, End, F1, F2, F4 as letters", "\x1b[1;1H\x1b[F\x1b[P\x1b[1;5Q\x1b[1S", "x71 x79 x59 x60 x62"},
      {"F3, F5 to F12 and the six keys as CSI ~", "\x1b[13~\x1b[15~\x1b[21~\x1b[23~\x1b[24;1:2~\x1b[3;1:3~",
       "x61 x63 x68 x134"},
      {"Insert, Delete, Page Up, Page Down", "\x1b[2~\x1b[3;5~\x1b[5~\x1b[6~", "x82 x83 x73 x81"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.bytes), c.expected);
  }
}

TEST(TerminalInputTest, ALoneEscapeIsTheKeyOnceNothingFollowedForFiftyMilliseconds) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b", 1000, 1000), "");
  // The moment at which the pending byte is settled: it came at 1000 and the wait is 50. One
  // millisecond earlier there is still no key.
  EXPECT_EQ(parser.deadline(), 1050);
  EXPECT_EQ(parse(parser, "", 1000, 1049), "");
  EXPECT_EQ(parse(parser, "", 1000, 1050), "c27");
  // -1 means that nothing is pending, so there is no time to wait for.
  EXPECT_EQ(parser.deadline(), -1);
  // Two presses in one read: each is the key.
  EXPECT_EQ(parse(parser, "\x1b\x1b", 2000, 2050), "c27 c27");
}

TEST(TerminalInputTest, ASequenceSplitOverReadsIsOneKey) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b", 0, 0), "");
  EXPECT_EQ(parse(parser, "[", 30, 30), "");
  // 60 ms after the Escape but 30 after the "[": the wait counts from the latest part, or this
  // would have become an Escape and two letters.
  EXPECT_EQ(parse(parser, "A", 60, 60), "x72") << "no Escape: each part came within the wait";
  EXPECT_EQ(parse(parser, "\xc3", 100, 100), "");
  // The two halves of a UTF-8 ñ, which makes one code.
  EXPECT_EQ(parse(parser, "\xb1", 110, 110), "c164");
  EXPECT_EQ(parse(parser, "\x1b[<0;1", 200, 200), "");
  // The cut fell inside the number 10. The terminal counts cells from 1, so 10;5 becomes 9,4.
  EXPECT_EQ(parse(parser, "0;5M", 210, 210), "left 9,4");
}

// Past its Escape it is no key the player typed: read as keys, a cut
// report would open screens and type names by itself.
TEST(TerminalInputTest, AnIncompleteSequenceLeftAloneIsDroppedNotTurnedIntoKeys) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b[", 0, TerminalInputParser::SEQUENCE_WAIT_MS), "");
  EXPECT_EQ(parse(parser, "\xc3", 0, TerminalInputParser::SEQUENCE_WAIT_MS), "") << "half a character is dropped";
  // The letter comes alone, so neither fragment stayed behind in the parser to swallow it or join
  // it.
  EXPECT_EQ(parse(parser, "x", 0, TerminalInputParser::SEQUENCE_WAIT_MS), "c120");
}

TEST(TerminalInputTest, SgrMouseGivesMovesAndClicks) {
  // "M" ends a press or a move, "m" a release. In the button number 2 is right, 16 a modifier, 32
  // a move and 64 the wheel, so 35 is a move with no button held. A click is reported once: at the
  // press, or at the release if no press came before it, so the parser has to remember presses. A
  // missing or empty number voids the report.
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
  // Pixels are counted from 1 as well, so 321;241 becomes 320,240.
  EXPECT_EQ(parse(parser, "\x1b[<0;321;241M", 0, 0), "left px 320,240");
}

TEST(TerminalInputTest, RepliesComeOutWholeBetweenKeys) {
  EXPECT_EQ(parse("a\x1b[?62;4;22c"
                  "b"),
            "c97 reply [?62;4;22c c98");
  EXPECT_EQ(parse("\x1b[?1;0;256S\x1b[4;480;640t"), "reply [?1;0;256S reply [4;480;640t");
  EXPECT_EQ(parse("\x1b[?0u"), "reply [?0u") << "the keyboard protocol's flags, no key";
  EXPECT_EQ(parse("\x1b_Gi=31;OK\x1b\\\x1bP1$r0m\x1b\\"), "reply _Gi=31;OK\x1b\\ reply P1$r0m\x1b\\");
  TerminalInputParser parser;
  parser.awaitReplies(true);
  EXPECT_EQ(parse(parser, "\x1b_Gi=31;O", 0, 0), "") << "waits for the rest";
  EXPECT_EQ(parse(parser, "K\x1b\\", 10, 10), "reply _Gi=31;OK\x1b\\");
}

// Alt+Shift+X, P, _, ^ and ] send the Escape that opens a string: unless
// a reply is awaited or the string ends in the same read, they are keys,
// and what is typed after them arrives.
TEST(TerminalInputTest, AltWithAStringsLetterLosesNoKeysAfterIt) {
  struct Case {
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"\x1bX", "x45 c80 c101 c13"}, {"\x1bP", "x25 c80 c101 c13"}, {"\x1b_", "c80 c101 c13"},
      {"\x1b^", "c80 c101 c13"},     {"\x1b]", "c80 c101 c13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    TerminalInputParser parser;
    std::string got = parse(parser, c.bytes, 0, 0);
    const std::string rest = parse(parser, "Pe\r", 200, 200);
    got += (got.empty() || rest.empty() ? "" : " ") + rest;
    EXPECT_EQ(got, c.expected);
  }
  // While replies are awaited a string whose end never comes was typed:
  // its keys arrive once it is given up on.
  TerminalInputParser parser;
  parser.awaitReplies(true);
  EXPECT_EQ(parse(parser, "\x1bX", 0, 0), "");
  EXPECT_EQ(parse(parser, "Pe\r", 200, 200), "");
  parser.awaitReplies(false);
  EXPECT_EQ(parse(parser, "", 200, 200 + TerminalInputParser::SEQUENCE_WAIT_MS), "x45 c80 c101 c13");
}

std::string repeated(std::string_view what, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += what;
  return all;
}

// What piles up while the game is busy comes in one read, however long.
TEST(TerminalInputTest, EverythingThatPiledUpIsRead) {
  // In the second case the sequence starts at offset 1018, so a buffer of 1024 bytes would end
  // right after its "35;". The rest, read on its own, would look like typed digits.
  struct Case {
    const char* name;
    std::string bytes;
    std::string last;
  } cases[] = {
      {"64 moves of 16 bytes, then a key", repeated("\x1b[<35;1000;200M", 64) + "3", "move 999,199 c51"},
      {"a move cut at byte 1024", std::string(1018, 'a') + "\x1b[<35;10;20M" + "3", "c97 move 9,19 c51"},
      {"a thousand keys", std::string(1000, 'b') + "\x1b[A", "c98 x72"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string all = parse(c.bytes);
    // Stops here if the output is too short, since the subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(all.size(), c.last.size());
    EXPECT_EQ(all.substr(all.size() - c.last.size()), c.last);
    // A parser that gave up on the cut sequence would report its first byte as this key.
    EXPECT_EQ(all.find("c27"), std::string::npos) << "no Escape made of a cut sequence";
  }
}

// Sequences that are not keys never become keys, however long they are and
// whichever string they are.
TEST(TerminalInputTest, SequencesThatAreNoKeysGiveNoKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
    bool awaited = false;  // a reply is awaited
  } cases[] = {
      {"a CSI of 73 bytes", "\x1b[" + repeated("1;", 35) + "1u", ""},
      {"a CSI too long to hold",
       "\x1b[" + repeated("12;", 400) +
           "5u"
           "x",
       "c120"},
      {"OSC ended by ST",
       "\x1b]11;rgb:0000/0000/0000\x1b\\"
       "x",
       "reply ]11;rgb:0000/0000/0000\x1b\\ c120"},
      {"OSC ended by BEL",
       "\x1b]10;rgb:ffff/ffff/ffff\x07"
       "x",
       "reply ]10;rgb:ffff/ffff/ffff\x07 c120"},
      {"PM and SOS",
       "\x1b^private 4 message\x1b\\\x1bXstart 1 string\x1b\\"
       "x",
       "reply ^private 4 message\x1b\\ reply Xstart 1 string\x1b\\ c120"},
      {"a DCS too long to hold",
       "\x1bP" + repeated("1$r0m", 300) +
           "\x1b\\"
           "x",
       "c120"},
      // Awaited (unless ended in the same read, a string is typed).
      {"a string cancelled by CAN",
       "\x1b]11;rgb\x18"
       "x",
       "c120", true},
      {"an intermediate, then a parameter",
       "\x1b[1$2y"
       "x",
       "c120"},
      {"a private marker after a parameter",
       "\x1b[1?5u"
       "x",
       "c120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalInputParser parser;
    parser.awaitReplies(c.awaited);
    EXPECT_EQ(parse(parser, c.bytes, 0, TerminalInputParser::ESCAPE_WAIT_MS), c.expected);
  }
  const std::string reply = "\x1b[?65;1;2;3;4;6;7;8;9;15;16;17;18;21;22;28;29;42;44;45;46;47;52;53;54;55;56;57;58;59c";
  ASSERT_GT(reply.size(), 80u);
  EXPECT_EQ(parse(reply), "reply " + reply.substr(1)) << "a long reply comes whole";
}

TEST(TerminalInputTest, ACutSequenceWaitsForItsRest) {
  TerminalInputParser parser;
  EXPECT_EQ(parse(parser, "\x1b[", 0, 80), "") << "past the Escape: not the Escape key";
  EXPECT_EQ(parse(parser, "A", 80, 80), "x72");
  parser.awaitReplies(true);  // a string is a reply only where one is awaited
  EXPECT_EQ(parse(parser, "\x1b]11;rgb:00", 100, 300), "");
  EXPECT_EQ(parse(parser, "00/0000/0000\x1b\\", 300, 300), "reply ]11;rgb:0000/0000/0000\x1b\\");
  parser.awaitReplies(false);
  // One that never ends is dropped, not turned into keys.
  EXPECT_EQ(parse(parser, "\x1b[<0;1", 1000, 1000), "");
  EXPECT_GT(parser.deadline(), 1000 + TerminalInputParser::ESCAPE_WAIT_MS);
  EXPECT_EQ(parse(parser, "", 1000, parser.deadline()), "");
  EXPECT_EQ(parser.deadline(), -1);
  EXPECT_EQ(parse(parser, "x", 9000, 9000), "c120");
}

// A reply split after its Escape is not the Escape key while the
// terminal's answers are awaited.
TEST(TerminalInputTest, ALoneEscapeWaitsLongerWhileRepliesAreAwaited) {
  TerminalInputParser parser;
  parser.awaitReplies(true);
  // 100 ms is twice the usual wait, yet no key comes, and the rest of the reply still joins its
  // Escape.
  EXPECT_EQ(parse(parser, "\x1b", 0, 100), "");
  EXPECT_EQ(parse(parser, "[?62;4c", 100, 100), "reply [?62;4c");
  EXPECT_EQ(parse(parser, "\x1b", 200, 200), "");
  // The longer wait has an end too, taken from deadline() and not written as a number here.
  EXPECT_EQ(parse(parser, "", 200, parser.deadline()), "c27") << "still the key in the end";
  parser.awaitReplies(false);
  // Once replies are no longer awaited, the short wait is back.
  EXPECT_EQ(parse(parser, "\x1b", 1000, 1000 + TerminalInputParser::ESCAPE_WAIT_MS), "c27");
}

// Numbers too large for any key, place or size saturate: no wrap to a key
// or a cell the terminal never sent.
TEST(TerminalInputTest, HugeNumbersSaturate) {
  // Coordinates are sent counting from 1, so one held at CSI_NUMBER_MAX is reported as one less.
  const std::string most = std::to_string(CSI_NUMBER_MAX - 1);
  // The numbers are just above 2^32, so cut to 32 bits they would turn into something real:
  // 4294967309 into 13, which is Enter, 4294967298 into 2, which is Insert, and 4294967296 into 0,
  // the left button. The click would land on 0,8.
  struct Case {
    const char* name;
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"a kitty key of 2^32 + 13 is not Enter", "\x1b[4294967309u", ""},
      {"nor with a modifier", "\x1b[4294967309;5u", ""},
      {"its text neither", "\x1b[97;;4294967309u", ""},
      {"a huge tilde key", "\x1b[4294967298~", ""},
      {"a click far beyond the screen", "\x1b[<0;4294967297;4294967305M", "left " + most + "," + most},
      {"a huge button number", "\x1b[<4294967296;1;1M", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace minas
