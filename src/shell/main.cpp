#include <cstdio>

#include "graphics/mark_icon.h"
#include "platform/display.h"
#include "platform/sdl/window_display.h"
#include "shell/command_line.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  // Before the window and MINAS.DAT: --help and --version leave no trace.
  if (const int code = minas::handleCommandLine(argc, argv, stdout, stderr); code != minas::START_GAME) {
    return code;
  }
  const minas::WindowIcon icon = minas::markIcon();
  auto window = minas::openWindowDisplay(&icon);
  if (!window) return 1;
  minas::setDisplay(window.get());
  const int code = minas::runProgram();
  minas::waitAfterFarewell();
  minas::setDisplay(nullptr);
  return code;
}
