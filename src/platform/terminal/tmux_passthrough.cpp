#include "platform/terminal/tmux_passthrough.h"

namespace minas {

void appendTmuxPassthrough(std::string_view sequence, std::string& out) {
  out += "\x1bPtmux;";
  for (char c : sequence) {
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
}

}  // namespace minas
