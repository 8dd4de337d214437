#include <cstdio>
#include <cstdlib>

#include "graphics/mark_icon.h"
#include "platform/display.h"
#include "platform/sdl/window_display.h"
#include "platform/terminal/terminal_display.h"
#include "shell/command_line.h"
#include "shell/display_choice.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

namespace {

std::unique_ptr<minas::Display> openDisplay(minas::DisplayChoice choice, const minas::WindowIcon& icon) {
  const bool windowSystem = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const minas::DisplayPlan plan = minas::planDisplay(choice, windowSystem, minas::onTerminal());
  if (plan.first == minas::DisplayKind::TERMINAL) return minas::openTerminalDisplay();
  auto window = minas::openWindowDisplay(&icon);
  if (!window && plan.terminalIfWindowFails) return minas::openTerminalDisplay();
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the window, the terminal and MINAS.DAT: --help and --version
  // leave no trace.
  minas::DisplayChoice choice = minas::DisplayChoice::AUTOMATIC;
  if (const int code = minas::handleCommandLine(argc, argv, stdout, stderr, choice); code != minas::START_GAME) {
    return code;
  }
  const minas::WindowIcon icon = minas::markIcon();
  auto display = openDisplay(choice, icon);
  if (!display) return 1;
  minas::setDisplay(display.get());
  const int code = minas::runProgram();
  // Where the farewell would vanish with the display, it stays until a key.
  if (!display->leaveScreenBehind()) minas::waitAfterFarewell();
  minas::setDisplay(nullptr);
  return code;
}
