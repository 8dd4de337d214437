#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/terminal/kitty_keys.h"
#include "platform/terminal/terminal_canvas.h"

namespace minas {

namespace {

// What the handlers use, so only plain data: they may run at any moment.
struct Session {
  int input = -1, output = -1;
  termios saved{};
  volatile sig_atomic_t taken = 0;
  volatile sig_atomic_t redraw = 0;
  volatile sig_atomic_t keyboardProtocol = 0;
  int wake[2] = {-1, -1};
  // What takes and gives back the terminal, made before any handler runs.
  char take[sizeof TERMINAL_TAKE] = {};
  char restore[sizeof TERMINAL_RESTORE] = {};
  // The output's own descriptor of the terminal, which never blocks; when
  // the terminal could not be opened anew, the output's descriptor made
  // non-blocking while the terminal is taken (`outputFlags` as it was).
  int writer = -1;
  int outputFlags = -1;
  volatile sig_atomic_t ending = 0;  // a termination signal came: writes wait no more
  volatile sig_atomic_t cut = 0;     // the output stopped inside an update
};
Session session;

// Long enough for a terminal that reads at all, short enough that one that
// does not read holds nothing up.
constexpr int CONTROL_WAIT_MS = 200;
// Ends a string or sequence the terminal may have been left inside of.
constexpr char STRING_TERMINATOR[] = "\x1b\\";

constexpr int FATAL[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
constexpr int FATAL_COUNT = sizeof FATAL / sizeof FATAL[0];
struct sigaction previousFatal[FATAL_COUNT];
struct sigaction previousStop, previousResize;
// The termination signals' handler in platform/system/signals.h notes them; this
// one makes a write waiting for the terminal let go at once.
constexpr int TERMINATION[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int TERMINATION_COUNT = sizeof TERMINATION / sizeof TERMINATION[0];
struct sigaction previousTermination[TERMINATION_COUNT];
bool terminationWatched[TERMINATION_COUNT] = {};
bool handlersInstalled = false;

termios rawSettings(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays: Ctrl+C interrupts and Ctrl+Z suspends, as in any program.
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

// A descriptor of the terminal of its own, so that not blocking changes
// nothing for the shell that shares the one the game was given.
void openWriter(int outputFd) {
  if (session.writer >= 0) ::close(session.writer);
  session.writer = -1;
  char name[PATH_MAX];
  if (ttyname_r(outputFd, name, sizeof name) != 0) return;
  session.writer = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// Without a descriptor of its own, the output's is made non-blocking while
// the terminal is taken, and given back as it was.
void setOutputBlocking(bool blocking) {
  if (session.writer >= 0) return;
  if (blocking) {
    if (session.outputFlags >= 0) fcntl(session.output, F_SETFL, session.outputFlags);
    session.outputFlags = -1;
    return;
  }
  session.outputFlags = fcntl(session.output, F_GETFL);
  if (session.outputFlags >= 0) fcntl(session.output, F_SETFL, session.outputFlags | O_NONBLOCK);
}

std::int64_t monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The session's own descriptor for writes to its terminal; `fd` itself for
// another terminal (one opened since, under the same number).
int writerFor(int fd) {
  if (fd != session.output || session.writer < 0) return fd;
  struct stat given, own;
  if (fstat(fd, &given) != 0 || fstat(session.writer, &own) != 0 || given.st_rdev != own.st_rdev) return fd;
  return session.writer;
}

// What the terminal takes of `data` by `deadline`; -1 when it is gone.
// Safe in a signal handler.
long writeUntil(int fd, const char* data, std::size_t size, std::int64_t deadline, bool endOnTermination) {
  fd = writerFor(fd);
  std::size_t done = 0;
  bool watchWake = endOnTermination && session.wake[0] >= 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
    const std::int64_t left = deadline - monotonicMs();
    if ((endOnTermination && session.ending) || left <= 0) break;
    pollfd p[2] = {{fd, POLLOUT, 0}, {session.wake[0], POLLIN, 0}};
    const int ready = poll(p, watchWake ? 2 : 1, static_cast<int>(left));
    // Another wake-up (a resize) is the display's to take: looked at once.
    if (ready > 0 && watchWake && (p[1].revents & POLLIN) != 0) watchWake = false;
  }
  return static_cast<long>(done);
}

void wake() {
  const char byte = 0;
  // A full pipe already holds a wake-up.
  if (::write(session.wake[1], &byte, 1) < 0) return;
}

void wakeUp() {
  session.redraw = 1;
  wake();
}

void pushKeyboardProtocol() {
  writeToTerminal(session.output, KEYBOARD_PROTOCOL_PUSH, sizeof KEYBOARD_PROTOCOL_PUSH - 1);
}

// Takes the terminal again from its saved settings; safe in a handler.
// Taken is noted as soon as the settings are saved, before anything of
// the terminal changes: a signal at any moment after finds what to give back.
void retake() {
  tcgetattr(session.input, &session.saved);
  session.taken = 1;
  const termios raw = rawSettings(session.saved);
  tcsetattr(session.input, TCSAFLUSH, &raw);
  setOutputBlocking(false);
  writeToTerminal(session.output, session.take, std::strlen(session.take));
  // After the alternate screen: the terminal keeps a stack of flags for each screen.
  if (session.keyboardProtocol) pushKeyboardProtocol();
}

void onFatalSignal(int sig) {
  giveBackTerminal();
  // SA_RESETHAND put the default back: the signal ends the program as it
  // would have, core dump and exit status included.
  raise(sig);
}

void onStop(int) {
  const int savedErrno = errno;
  const bool wasTaken = session.taken != 0;
  giveBackTerminal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Here again after `fg`.
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  struct sigaction ours {};
  ours.sa_handler = onStop;
  sigemptyset(&ours.sa_mask);
  sigaction(SIGTSTP, &ours, nullptr);
  if (wasTaken) {
    retake();
    wakeUp();
  }
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  wakeUp();
  errno = savedErrno;
}

void onTermination(int sig) {
  const int savedErrno = errno;
  session.ending = 1;
  wake();
  for (int i = 0; i < TERMINATION_COUNT; ++i) {
    const struct sigaction& before = previousTermination[i];
    const bool handler =
        (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN;
    if (TERMINATION[i] == sig && handler) before.sa_handler(sig);
  }
  errno = savedErrno;
}

void watchTermination() {
  struct sigaction ours {};
  ours.sa_handler = onTermination;
  sigemptyset(&ours.sa_mask);
  for (int i = 0; i < TERMINATION_COUNT; ++i) {
    struct sigaction& before = previousTermination[i];
    // One the parent ignores (nohup) stays ignored.
    terminationWatched[i] = sigaction(TERMINATION[i], nullptr, &before) == 0 &&
                            ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_IGN);
    if (terminationWatched[i]) sigaction(TERMINATION[i], &ours, nullptr);
  }
}

void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&fatal.sa_mask);
  for (int i = 0; i < FATAL_COUNT; ++i) sigaction(FATAL[i], &fatal, &previousFatal[i]);
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previousStop);
  struct sigaction resize {};
  resize.sa_handler = onResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &previousResize);
  watchTermination();
}

void removeHandlers() {
  if (!handlersInstalled) return;
  handlersInstalled = false;
  for (int i = 0; i < FATAL_COUNT; ++i) sigaction(FATAL[i], &previousFatal[i], nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigaction(SIGWINCH, &previousResize, nullptr);
  for (int i = 0; i < TERMINATION_COUNT; ++i) {
    if (terminationWatched[i]) sigaction(TERMINATION[i], &previousTermination[i], nullptr);
  }
}

void giveBackAtExit() {
  giveBackTerminal();
  removeHandlers();
}

void composeModes(TerminalModes modes) {
  char* take = session.take;
  *take = '\0';
  if (modes.alternateScreen) std::strcat(take, TAKE_ALTERNATE_SCREEN);
  std::strcat(take, TAKE_NO_WRAP);
  if (modes.mouse) std::strcat(take, TAKE_MOUSE);
  char* restore = session.restore;
  *restore = '\0';
  if (modes.mouse) std::strcat(restore, RESTORE_MOUSE);
  std::strcat(restore, RESTORE_PEN);
  std::strcat(restore, RESTORE_CLEAR);
  if (modes.alternateScreen) std::strcat(restore, RESTORE_ALTERNATE_SCREEN);
}

bool openWakePipe() {
  if (session.wake[0] >= 0) return true;
  if (pipe(session.wake) != 0) return false;
  for (int fd : session.wake) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

}  // namespace

bool readTerminalSize(int fd, TerminalSize& size) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  size = TerminalSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
  return true;
}

long writeToTerminalWithin(int fd, const char* data, std::size_t size, int waitMs) {
  return writeUntil(fd, data, size, monotonicMs() + waitMs, true);
}

bool writeToTerminal(int fd, const char* data, std::size_t size) {
  return writeUntil(fd, data, size, monotonicMs() + CONTROL_WAIT_MS, false) == static_cast<long>(size);
}

void noteOutputCut(bool cut) { session.cut = cut ? 1 : 0; }

bool takeTerminal(int inputFd, int outputFd, TerminalModes modes) {
  termios current;
  if (!isatty(inputFd) || tcgetattr(inputFd, &current) != 0 || !openWakePipe()) return false;
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(giveBackAtExit) == 0;
  session.input = inputFd;
  session.output = outputFd;
  session.keyboardProtocol = 0;
  composeModes(modes);
  session.ending = 0;
  session.cut = 0;
  openWriter(outputFd);
  installHandlers();
  retake();
  return true;
}

void useKeyboardProtocol() {
  if (session.keyboardProtocol) return;
  session.keyboardProtocol = 1;
  if (session.taken) pushKeyboardProtocol();
}

void giveBackTerminal() {
  if (!session.taken) return;
  session.taken = 0;
  if (session.cut) {
    // What the terminal did not read of a cut update is thrown away, and
    // whatever it was left inside of is ended, so the rest reaches it.
    tcflush(session.output, TCOFLUSH);
    writeToTerminal(session.output, STRING_TERMINATOR, sizeof STRING_TERMINATOR - 1);
    session.cut = 0;
  }
  // Before the alternate screen is left: the flags pushed there.
  if (session.keyboardProtocol) {
    writeToTerminal(session.output, KEYBOARD_PROTOCOL_POP, sizeof KEYBOARD_PROTOCOL_POP - 1);
  }
  writeToTerminal(session.output, session.restore, std::strlen(session.restore));
  tcsetattr(session.input, TCSAFLUSH, &session.saved);
  setOutputBlocking(true);
}

int terminalWakeFd() { return session.wake[0]; }

bool takeRedrawRequest() {
  char drain[64];
  while (::read(session.wake[0], drain, sizeof drain) > 0) {
  }
  const bool redraw = session.redraw != 0;
  session.redraw = 0;
  return redraw;
}

}  // namespace minas
