/*
 * Keeps the first close request in two file-level variables, from which the exit code is worked
 * out when the program ends.
 */
#include "platform/present/close_request.h"

#include <cstdio>

#include "platform/present/display.h"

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

// Signal 15 gives 143; with no request at all the result is 0, as for the window.
int closeExitCode() { return requested && requestSignal != 0 ? 128 + requestSignal : 0; }

void endForCloseRequest(const char* leftUndone) {
  std::fprintf(stderr, "minas: %s\n", leftUndone);
  endProgram(closeExitCode());
}

#ifdef MINAS_TESTING
void clearCloseRequest() {
  requested = false;
  requestSignal = 0;
}
#endif

}  // namespace minas
