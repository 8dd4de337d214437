#include "platform/signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstring>

namespace minas {

namespace {

// Only what is safe in a signal handler: flags of sig_atomic_t, errno,
// _exit, sigaction and the handler that was there before.
volatile sig_atomic_t noted = 0;
volatile sig_atomic_t exitCodeOnSignal = -1;

constexpr int WATCHED[] = {SIGINT, SIGTERM};
void (*previousHandler[2])(int) = {nullptr, nullptr};
struct sigaction ours;
bool installed = false;

int slotOf(int sig) { return sig == SIGINT ? 0 : 1; }

// The code the signal interrupted may be about to read errno: the handler
// and the one it hands on to leave it as they found it.
void noteSignal(int sig) {
  if (exitCodeOnSignal >= 0) _exit(exitCodeOnSignal);
  const int savedErrno = errno;
  noted = sig;
  if (void (*before)(int) = previousHandler[slotOf(sig)]) {
    before(sig);
    // It may have put itself back in our place (signal() resets do).
    sigaction(sig, &ours, nullptr);
  }
  errno = savedErrno;
}

}  // namespace

void watchTerminationSignals() {
  if (installed) return;
  installed = true;
  std::memset(&ours, 0, sizeof ours);
  ours.sa_handler = noteSignal;
  sigemptyset(&ours.sa_mask);
  for (int sig : WATCHED) {
    struct sigaction before;
    if (sigaction(sig, nullptr, &before) != 0) continue;
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) continue;
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL) {
      previousHandler[slotOf(sig)] = before.sa_handler;
    }
    sigaction(sig, &ours, nullptr);
  }
}

int takeTerminationSignal() {
  const int sig = noted;
  noted = 0;
  return sig;
}

namespace {

pid_t reportingProcess = 0;

// A modal box may be shown by a child process of its own (SDL's X11 box
// is): it must not outlive the program, or it would stay on the screen
// with the keyboard's focus.
void endWithTheReport() {
#if defined(__linux__)
  prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  if (getppid() != reportingProcess) _exit(static_cast<int>(exitCodeOnSignal));
}

}  // namespace

void endAtOnceOnSignal(int exitCode) {
  if (reportingProcess == 0) {
    reportingProcess = getpid();
    pthread_atfork(nullptr, nullptr, endWithTheReport);
  }
  exitCodeOnSignal = exitCode;
}

}  // namespace minas
