/*
 * Keeps an unowned pointer to the display in use; with none set, display() installs a
 * HeadlessDisplay made once.
 */
#include "platform/display.h"

#include "platform/headless_display.h"

namespace minas {

namespace {

Display* current = nullptr;

}  // namespace

Display& display() {
  if (current == nullptr) {
    static HeadlessDisplay fallback;
    current = &fallback;
  }
  return *current;
}

void setDisplay(Display* d) { current = d; }

}  // namespace minas
