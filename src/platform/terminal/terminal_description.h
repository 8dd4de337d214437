// What the terminal's description (terminfo, through ncurses' library)
// says it can do: how many colours, whether the cursor can be put at a
// cell, whether it has an alternate screen, whether it reports the mouse,
// and its line-drawing set. A TERM that has no description is taken as an
// xterm, which nearly every terminal is.
#pragma once

#include <string>

namespace minas {

struct TerminalDescription {
  bool described = false;  // terminfo knows TERM
  int colors = -1;         // -1 unknown (no description), 0 none
  bool cursorAddressing = true;
  bool alternateScreen = true;
  bool mouse = true;
  // Pairs of the VT100 line-drawing character and the terminal's own for
  // it (acsc), as terminfo gives them; empty when it has none.
  std::string lineDrawing;
  std::string enterLineDrawing, leaveLineDrawing;  // smacs, rmacs
};

// Reads the description of `term` (TERM; nullptr or empty: none).
TerminalDescription describeTerminal(const char* term);

}  // namespace minas
