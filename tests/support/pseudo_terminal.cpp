/*
 * Plays the user at the master end of a terminal pair: typed bytes go to the program's side, and
 * its output gathers in `received`. open() has to succeed first, since the other methods use its
 * descriptors.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace minas {

namespace {
constexpr int GIVE_UP_MS = 10000;
}

bool PseudoTerminal::open(bool raw) {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 24;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return false;
  if (!raw) return true;
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  return tcsetattr(slave, TCSANOW, &t) == 0;
}

void PseudoTerminal::close() {
  ::close(master);
  ::close(slave);
  master = slave = -1;
}

const std::string& PseudoTerminal::readUntil(std::string_view wanted) {
  // Searches everything received so far, so text split between two reads still matches.
  while (received.find(wanted) == std::string::npos) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, GIVE_UP_MS) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  return received;
}

bool PseudoTerminal::type(std::string_view bytes) {
  return ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool fillTerminalOutput(int master) {
  // A second, non-blocking descriptor: write() fails once the buffer is full, which ends the loop,
  // and `slave` keeps its own flags.
  const int fd = ::open(ptsname(master), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const std::string junk(4096, ' ');
  while (::write(fd, junk.data(), junk.size()) > 0) {
  }
  ::close(fd);
  return true;
}

}  // namespace minas
