/*
 * Records the first close request and derives the exit code from it: SIGTERM, 15, gives 143.
 */
#include "platform/present/close_request.h"

namespace minas {

void reportCloseRequest(CloseRequest& close, int signal) {
  if (close.requested) return;
  close.requested = true;
  close.signal = signal;
}

int closeExitCode(const CloseRequest& close) { return close.requested && close.signal != 0 ? 128 + close.signal : 0; }

}  // namespace minas
