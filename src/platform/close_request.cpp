/*
 * Keeps the first close request and its signal; later ones change nothing.
 */
#include "platform/close_request.h"

namespace minas {

namespace {

bool requested = false;
int requestSignal = 0;

}  // namespace

void reportCloseRequest(int signal) {
  if (requested) return;
  requested = true;
  requestSignal = signal;
}

bool closeRequested() { return requested; }

// Signal 15 gives 128 + 15 = 143.
int closeExitCode() { return requested && requestSignal != 0 ? 128 + requestSignal : 0; }

#ifdef MINAS_TESTING
void clearCloseRequest() {
  requested = false;
  requestSignal = 0;
}
#endif

}  // namespace minas
