// A pseudo-terminal that stands for the player's terminal in the tests of
// the terminal back end: the program side is `slave`, the test reads what
// was sent to it from `master` and types there.
#pragma once

#include <string>
#include <string_view>

namespace minas {

struct PseudoTerminal {
  int master = -1, slave = -1;
  std::string received;  // everything read from `master` so far

  // 80 x 24; `raw` makes the slave side raw (no echo, no line editing).
  bool open(bool raw);
  void close();
  // Reads until `wanted` stands in `received`; gives up after a long while
  // without a byte, so a fault fails the test rather than hanging it.
  const std::string& readUntil(std::string_view wanted);
  bool type(std::string_view bytes);
};

// Writes from the program's side of the pseudo-terminal of `master` until
// its buffer is full, as a terminal that stopped reading leaves it; false
// when that side cannot be opened.
bool fillTerminalOutput(int master);

}  // namespace minas
