// What a display does for the program: show the screen model when it has
// changed, wait for events (turning keys into codes on the key queue, the
// mouse into events on the mouse queue, and a close of the window or a
// termination signal into a close request, platform/close_request.h), and
// show a fatal error. The window and the headless test display implement it.
#pragma once

#include <string_view>

namespace minas {

class Display {
 public:
  virtual ~Display() = default;
  // Presents the picture if it changed, then waits up to `timeoutMs` for
  // events; returns as soon as a key or a mouse event was queued or a close
  // was requested.
  virtual void waitEvents(int timeoutMs) = 0;
  // Waits `ms` with the picture live; keys and mouse events that arrive are
  // queued. Returns early when a close is requested.
  virtual void pause(int ms) = 0;
  // Shows a fatal error over the picture and returns once it was seen.
  virtual void showError(std::string_view title, std::string_view message) = 0;
  // Lets go of what the display holds (the window) before the program ends.
  virtual void shutDown() {}
};

// The display in use. Using it before one was set is a programming error:
// the program says so on stderr and aborts.
Display& display();
// nullptr: no display.
void setDisplay(Display* display);

// Ends the program now with `code`, after the display in use was shut down.
[[noreturn]] void endProgram(int code);

}  // namespace minas
