#include "platform/console/display_in_use.h"

#include <cstdio>
#include <cstdlib>

namespace minas {

namespace {

Display* current = nullptr;

}  // namespace

Display& display() {
  if (current == nullptr) {
    // Nothing could show the screen or bring a key: a mistake in the
    // program, not a state to carry on from.
    std::fputs("minas: no display was set before the screen was used\n", stderr);
    std::abort();
  }
  return *current;
}

void setDisplay(Display* d) { current = d; }

void endProgram(int code) {
  Display* d = current;
  current = nullptr;
  if (d != nullptr) d->shutDown();
  std::exit(code);
}

}  // namespace minas
