/*
 * Puts an X error handler in front of the one already installed: errors pass through to that one
 * until shutdown begins, and are then printed and dropped.
 */
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace minas {

namespace {

XErrorHandler previous = nullptr;
bool shuttingDown = false;

int onXError(::Display* display, XErrorEvent* error) {
  if (!shuttingDown) return previous != nullptr ? previous(display, error) : 0;
  char text[160];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "minas: X error while closing the window, of no consequence: %s (request %d)\n", text,
               error->request_code);
  return 0;
}

}  // namespace

void watchX11Errors() {
  // Installing twice would store onXError as its own predecessor, and it would call itself without
  // end.
  if (previous != nullptr) return;
  previous = XSetErrorHandler(onXError);
}

void beginX11Shutdown() { shuttingDown = true; }

}  // namespace minas
