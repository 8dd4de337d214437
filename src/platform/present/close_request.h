// A request from outside to end the program: the window's close button (or
// the desktop's Alt+F4), or a termination signal. A display reports it from
// its wait; the waits for a key then end the program, except one that asked
// to be told instead (platform/console/key_reading.h).
#pragma once

namespace minas {

struct CloseRequest {
  bool requested = false;
  int signal = 0;  // the signal's number, 0 for the window
};

// The first request stands; later ones change nothing.
void reportCloseRequest(CloseRequest& close, int signal);
// What the program ends with for the request: 0 for the window, 128 + the
// signal's number for a signal, as shells report a process a signal ended.
int closeExitCode(const CloseRequest& close);

}  // namespace minas
