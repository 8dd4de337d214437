// Makes an X request fail the way a late one does when the game's window
// is already gone (an event sent to a window that does not exist), with
// the game's X error handler installed; with "closing", as while the window
// is being torn down. The exit code shows whether the error ended the
// program.
//
//   x11_error_probe [closing]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/x11_errors.h"

int main(int argc, char** argv) {
  minas::watchX11Errors();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_error_probe: cannot open the display\n");
    return 2;
  }
  if (argc > 1 && std::strcmp(argv[1], "closing") == 0) minas::beginX11Shutdown();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.format = 32;
  const Window gone = 0x3fffffff;
  event.xclient.window = gone;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
