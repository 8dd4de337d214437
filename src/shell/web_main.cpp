// The program in a web page. The page never ends it: after the farewell,
// which stays in view, a key or a click starts the game again from the
// menu.
#include "platform/console/display_in_use.h"
#include "platform/console/run_time_error.h"
#include "platform/console/screen_calls.h"
#include "platform/present/display.h"
#include "platform/present/presenter.h"
#include "platform/web/page_hints.h"
#include "platform/web/web_display.h"
#include "platform/web/web_storage.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

namespace {

// The browser's storage failed: the end of the program, as a disk's failure is.
void storageFailed(minas::FileError error, bool writing) {
  minas::reportRunTimeError(minas::runTimeErrorFor(error, writing), writing ? "write" : "open",
                            "the browser's storage for the site", error);
}

}  // namespace

int main() {
  minas::openWebStorage(storageFailed);
  // Every record of the screens and the input; 300 KiB, kept off the stack.
  static minas::ScreenState state;
  minas::useScreenState(&state);
  static minas::Presenter display(state, minas::webDisplay());
  minas::setDisplay(&display);
  for (;;) {
    minas::runProgram();
    minas::tellPageFarewell();
    minas::waitAfterFarewell();
    minas::tellPageStartsOver();
  }
}
