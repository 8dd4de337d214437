#include "platform/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace minas {

namespace {

// tigetstr's answer for a capability the terminal lacks (nullptr) or that
// is no string ((char*)-1).
bool present(const char* capability) {
  const char* s = tigetstr(capability);
  return s != nullptr && s != reinterpret_cast<char*>(-1);
}

}  // namespace

TerminalDescription describeTerminal(const char* term) {
  TerminalDescription d;
  if (term == nullptr || *term == '\0') return d;
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) return d;
  d.described = true;
  const int colors = tigetnum("colors");
  d.colors = colors < 0 ? 0 : colors;
  d.cursorAddressing = present("cup");
  d.alternateScreen = present("smcup");
  d.mouse = present("kmous");
  if (present("acsc") && present("smacs") && present("rmacs")) {
    d.lineDrawing = tigetstr("acsc");
    // Where the set must first be made the terminal's second one (enacs,
    // the VT100's), it is made so each time: nothing keeps it so between.
    if (present("enacs")) d.enterLineDrawing = tigetstr("enacs");
    d.enterLineDrawing += tigetstr("smacs");
    d.leaveLineDrawing = tigetstr("rmacs");
  }
  del_curterm(cur_term);
  return d;
}

}  // namespace minas
