#include "platform/terminal/tmux_passthrough.h"

#include <cstdio>

namespace minas {

void appendTmuxPassthrough(std::string_view sequence, std::string& out) {
  out += "\x1bPtmux;";
  for (char c : sequence) {
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
}

bool tmuxPaneOrigin(int& column, int& row) {
  // The client finds its server through TMUX; the pane is the one the game runs in.
  FILE* tmux = popen("tmux display-message -p -t \"$TMUX_PANE\" '#{pane_left} #{pane_top}' 2>/dev/null", "r");
  if (tmux == nullptr) return false;
  int left = 0, top = 0;
  const bool read = std::fscanf(tmux, "%d %d", &left, &top) == 2;
  const bool ran = pclose(tmux) == 0;
  if (!read || !ran || left < 0 || top < 0) return false;
  column = left;
  row = top;
  return true;
}

}  // namespace minas
