#include "platform/system/signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>

namespace minas {

namespace {

// Only what is safe in a signal handler: flags of sig_atomic_t, errno,
// _exit, sigaction and the handler that was there before.
volatile sig_atomic_t noted = 0;
volatile sig_atomic_t exitCodeOnSignal = -1;

// A closed terminal or SSH session (SIGHUP) is asked to end as a kill is.
constexpr int WATCHED[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int WATCHED_COUNT = 3;
// While a report is up, the signals that end a program by default keep the
// report's exit code instead of their own.
constexpr int ENDING_A_REPORT[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
void (*previousHandler[WATCHED_COUNT])(int) = {nullptr, nullptr, nullptr};
struct sigaction ours = {};  // filled at its first install
bool installed = false;

int slotOf(int sig) {
  for (int i = 0; i < WATCHED_COUNT; ++i) {
    if (WATCHED[i] == sig) return i;
  }
  return -1;
}

void callPrevious(int slot, int sig) {
  void (*before)(int) = slot >= 0 ? previousHandler[slot] : nullptr;
  if (before == nullptr) return;
  before(sig);
  // It may have put itself back in our place (signal() resets do).
  sigaction(sig, &ours, nullptr);
}

// The code the signal interrupted may be about to read errno: the handler
// and the one it hands on to leave it as they found it.
void noteSignal(int sig) {
  if (exitCodeOnSignal >= 0) _exit(exitCodeOnSignal);
  const int savedErrno = errno;
  noted = sig;
  // The window library wakes its wait only for the signals it knows of: a
  // SIGHUP is handed on to it as the SIGTERM it stands for.
  if (sig == SIGHUP && previousHandler[slotOf(SIGHUP)] == nullptr) {
    callPrevious(slotOf(SIGTERM), SIGTERM);
  } else {
    callPrevious(slotOf(sig), sig);
  }
  errno = savedErrno;
}

void install(int sig) {
  if (ours.sa_handler != noteSignal) {
    ours.sa_handler = noteSignal;
    sigemptyset(&ours.sa_mask);
  }
  sigaction(sig, &ours, nullptr);
}

// A signal the parent ignores (nohup) stays ignored.
bool ignored(const struct sigaction& before) {
  return (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN;
}

}  // namespace

void watchTerminationSignals() {
  if (installed) return;
  installed = true;
  // A write to a pipe or socket nobody reads any more (stderr of a closed
  // session) fails with EPIPE instead of ending the program unseen.
  signal(SIGPIPE, SIG_IGN);
  for (int sig : WATCHED) {
    struct sigaction before;
    if (sigaction(sig, nullptr, &before) != 0 || ignored(before)) continue;
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL) {
      previousHandler[slotOf(sig)] = before.sa_handler;
    }
    install(sig);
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
  signal(SIGPIPE, SIG_IGN);
  for (int sig : ENDING_A_REPORT) {
    struct sigaction before;
    if (sigaction(sig, nullptr, &before) == 0 && !ignored(before)) install(sig);
  }
}

}  // namespace minas
