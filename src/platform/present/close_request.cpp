#include "platform/present/close_request.h"

#include <cstdio>

#include "platform/present/display.h"

namespace minas {

void reportCloseRequest(CloseRequest& close, int signal) {
  if (close.requested) return;
  close.requested = true;
  close.signal = signal;
}

int closeExitCode(const CloseRequest& close) { return close.requested && close.signal != 0 ? 128 + close.signal : 0; }

void endForCloseRequest(const CloseRequest& close, const char* leftUndone) {
  std::fprintf(stderr, "minas: %s\n", leftUndone);
  endProgram(closeExitCode(close));
}

}  // namespace minas
