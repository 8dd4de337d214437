#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
};
Session session;

constexpr int FATAL[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
constexpr int FATAL_COUNT = sizeof FATAL / sizeof FATAL[0];
struct sigaction previousFatal[FATAL_COUNT];
struct sigaction previousStop, previousResize, previousHangUp;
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
void retake() {
  tcgetattr(session.input, &session.saved);
  const termios raw = rawSettings(session.saved);
  tcsetattr(session.input, TCSAFLUSH, &raw);
  writeToTerminal(session.output, session.take, std::strlen(session.take));
  // After the alternate screen: the terminal keeps a stack of flags for each screen.
  if (session.keyboardProtocol) pushKeyboardProtocol();
  session.taken = 1;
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

// Called after the termination signals' handler noted it.
void onHangUp(int) {
  const int savedErrno = errno;
  wake();
  errno = savedErrno;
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
  struct sigaction hangUp {};
  hangUp.sa_handler = onHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, &previousHangUp);
}

void removeHandlers() {
  if (!handlersInstalled) return;
  handlersInstalled = false;
  for (int i = 0; i < FATAL_COUNT; ++i) sigaction(FATAL[i], &previousFatal[i], nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigaction(SIGWINCH, &previousResize, nullptr);
  sigaction(SIGHUP, &previousHangUp, nullptr);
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

bool writeToTerminal(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool takeTerminal(int inputFd, int outputFd, TerminalModes modes) {
  termios current;
  if (!isatty(inputFd) || tcgetattr(inputFd, &current) != 0 || !openWakePipe()) return false;
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(giveBackAtExit) == 0;
  session.input = inputFd;
  session.output = outputFd;
  session.keyboardProtocol = 0;
  composeModes(modes);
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
  // Before the alternate screen is left: the flags pushed there.
  if (session.keyboardProtocol) {
    writeToTerminal(session.output, KEYBOARD_PROTOCOL_POP, sizeof KEYBOARD_PROTOCOL_POP - 1);
  }
  writeToTerminal(session.output, session.restore, std::strlen(session.restore));
  tcsetattr(session.input, TCSAFLUSH, &session.saved);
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
