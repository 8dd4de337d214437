#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "graphics/mark_icon.h"
#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/plain/plain_display.h"
#include "platform/present/display.h"
#include "platform/present/presenter.h"
#include "platform/sdl/window_display.h"
#include "platform/terminal/terminal_display.h"
#include "shell/command_line.h"
#include "shell/display_choice.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

namespace {

// A console reader speaks this line before the game's screen fills the
// terminal: it names the mode that reads well to it.
constexpr const char* PLAIN_MODE_HINT = "minas --lector: el juego para lector de pantalla (for screen readers)\n";
// A reader looks at the screen at its own pace and speaks what changed
// since it last looked: a menu drawn at once after the line (when MINAS.DAT
// is there to read quickly) would replace it unread.
constexpr std::chrono::milliseconds PLAIN_MODE_HINT_SHOWN{300};

std::unique_ptr<minas::DisplayBackEnd> openTerminal(minas::DisplayKind kind) {
  if (kind == minas::DisplayKind::PLAIN) return minas::openPlainDisplay();
  if (minas::onTerminal()) {
    std::fputs(PLAIN_MODE_HINT, stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(PLAIN_MODE_HINT_SHOWN);
  }
  return minas::openTerminalDisplay();
}

std::unique_ptr<minas::DisplayBackEnd> openDisplay(minas::DisplayChoice choice, const minas::WindowIcon& icon,
                                                   bool speak) {
  const bool windowSystem = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const minas::DisplayPlan plan =
      minas::planDisplay(choice, windowSystem, minas::onTerminal(), !minas::terminalPlacesCursor());
  if (plan.first != minas::DisplayKind::WINDOW) return openTerminal(plan.first);
  auto window = minas::openWindowDisplay(&icon, speak ? minas::WindowSpeech::ON : minas::WindowSpeech::AUTOMATIC);
  if (!window && plan.terminalIfWindowFails) return openTerminal(plan.terminal);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  // Every record of the screens and the input; 300 KiB, kept off the stack.
  static minas::ScreenState state;
  minas::useScreenState(&state);
  // Before the window, the terminal and MINAS.DAT: --help and --version
  // leave no trace.
  minas::DisplayChoice choice = minas::DisplayChoice::AUTOMATIC;
  bool speak = false;
  if (const int code = minas::handleCommandLine(argc, argv, stdout, stderr, choice, &speak);
      code != minas::START_GAME) {
    return code;
  }
  const minas::WindowIcon icon = minas::markIcon();
  auto backEnd = openDisplay(choice, icon, speak);
  if (!backEnd) return 1;
  minas::Presenter display(state, std::move(backEnd));
  minas::setDisplay(&display);
  const int code = minas::runProgram();
  // Where the farewell would vanish with the display, it stays until a key.
  if (!display.leaveScreenBehind()) minas::waitAfterFarewell();
  minas::setDisplay(nullptr);
  return code;
}
