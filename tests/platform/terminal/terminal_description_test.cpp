/*
 * Checks what is read from terminfo for known terminal names, and what is assumed where there is
 * no entry. The first test runs a table of names against the reported abilities; the second
 * compares the strings that switch line drawing on and off.
 */
#include "platform/terminal/terminal_description.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// From the terminfo entries every system has (ncurses-base).
TEST(TerminalDescriptionTest, TheDescriptionSaysWhatTheTerminalCanDo) {
  // A `colors` of 0 means the entry has no colour, while -1 means there was no entry to ask. An
  // empty or null name gives the same result as an unknown one.
  struct Case {
    const char* term;
    bool described;
    int colors;
    bool cursorAddressing, alternateScreen, mouse;
  } cases[] = {
      {"dumb", true, 0, false, false, false},
      {"vt100", true, 0, true, false, false},
      {"linux", true, 8, true, false, true},
      {"xterm", true, 8, true, true, true},
      {"xterm-mono", true, 0, true, true, true},
      {"xterm-256color", true, 256, true, true, true},
      // No description: an xterm, as nearly every terminal is.
      {"no-such-terminal", false, -1, true, true, true},
      {"", false, -1, true, true, true},
      {nullptr, false, -1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(no TERM)");
    const TerminalDescription d = describeTerminal(c.term);
    EXPECT_EQ(d.described, c.described);
    EXPECT_EQ(d.colors, c.colors);
    EXPECT_EQ(d.cursorAddressing, c.cursorAddressing);
    EXPECT_EQ(d.alternateScreen, c.alternateScreen);
    EXPECT_EQ(d.mouse, c.mouse);
  }
}

TEST(TerminalDescriptionTest, TheLineDrawingSetIsTheTerminals) {
  const TerminalDescription vt100 = describeTerminal("vt100");
  // The set is a list of character pairs, a VT100 line name and the byte to send for it; `q` is
  // the horizontal line.
  EXPECT_NE(vt100.lineDrawing.find("qq"), std::string::npos) << vt100.lineDrawing;
  // The VT100 shifts into its second set, made the line-drawing one first.
  EXPECT_EQ(vt100.enterLineDrawing, "\x1b(B\x1b)0\x0e");
  EXPECT_EQ(vt100.leaveLineDrawing, "\x0f");
  const TerminalDescription xterm = describeTerminal("xterm");
  EXPECT_EQ(xterm.enterLineDrawing, "\x1b(0");
  EXPECT_EQ(xterm.leaveLineDrawing, "\x1b(B");
  EXPECT_EQ(describeTerminal("dumb").lineDrawing, "");
}

}  // namespace
}  // namespace minas
