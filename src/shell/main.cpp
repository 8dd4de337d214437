#include "platform/display.h"
#include "platform/sdl/window_display.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

int main() {
  auto window = minas::openWindowDisplay();
  if (!window) return 1;
  minas::setDisplay(window.get());
  const int code = minas::runProgram();
  minas::waitAfterFarewell();
  minas::setDisplay(nullptr);
  return code;
}
