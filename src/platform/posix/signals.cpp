#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace minas {

namespace {

// Nothing is held open between two waits for a key, so ending at once
// loses nothing.
void endAtOnce(int) { _exit(0); }

}  // namespace

void endAtOnceOnInterrupt() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = endAtOnce;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace minas
