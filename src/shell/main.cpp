#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sdl/window_display.h"
#include "shell/program.h"

int main() {
  auto window = minas::openWindowDisplay();
  if (!window) return 1;
  minas::setDisplay(window.get());
  const int code = minas::runProgram();
  // The farewell stays in view, as it stayed on the console, until a key:
  // keys typed while it was drawn do not count.
  minas::flushKeys();
  minas::readKey();
  minas::setDisplay(nullptr);
  return code;
}
