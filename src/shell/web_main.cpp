// The program in a web page. The page never ends it: after the farewell,
// which stays in view, a key or a click starts the game again from the
// menu.
#include "platform/present/display.h"
#include "platform/web/web_display.h"
#include "platform/web/web_storage.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

int main() {
  minas::openWebStorage();
  minas::setDisplay(&minas::webDisplay());
  for (;;) {
    minas::runProgram();
    minas::waitAfterFarewell();
  }
}
