// Taking the terminal for the game and giving it back as it was, on every
// way out: a normal end (atexit too), a fatal signal (given back, then the
// signal goes on to end the program as it would have), and Ctrl+Z (given
// back while stopped, taken again on `fg`). Ctrl+C stays SIGINT: the
// termination signals are the program's to handle (platform/system/signals.h).
#pragma once

#include <cstddef>

namespace minas {

struct TerminalSize {
  int columns = 0, rows = 0;
  int pixelWidth = 0, pixelHeight = 0;  // 0 when the terminal does not say
};

bool readTerminalSize(int fd, TerminalSize& size);

// What of the terminal is taken, as its description says it has them.
struct TerminalModes {
  bool alternateScreen = true;
  bool mouse = true;
};

// Saves the terminal's settings, makes it raw (keys one by one, no echo,
// signals kept), takes the alternate screen and the mouse. False when
// `inputFd` is not a terminal.
bool takeTerminal(int inputFd, int outputFd, TerminalModes modes = {});
// Keys in kitty's keyboard protocol (platform/terminal/kitty_keys.h) while
// the terminal is taken, for a terminal that said it has it: pushed now and
// on each taking again after a stop, popped whenever the terminal is given
// back. takeTerminal() starts without it.
void useKeyboardProtocol();
// Gives everything back; does nothing when the terminal is not taken.
// Safe in a signal handler.
void giveBackTerminal();

// The terminal's output never blocks the game: the session writes to the
// terminal through a descriptor of its own that does not block, and waits
// for a terminal that does not read only so long, beside the wake-up of
// the termination signals.
//
// Writes what the terminal takes of `data` within `waitMs`; the wait ends
// at once when a termination signal came (platform/system/signals.h). How many
// bytes went; -1 when the terminal is gone. Safe in a signal handler.
long writeToTerminalWithin(int fd, const char* data, std::size_t size, int waitMs);
// All of a short sequence within a moment; false when the terminal is gone
// or did not take it. Safe in a signal handler.
bool writeToTerminal(int fd, const char* data, std::size_t size);
// The output stopped inside an update: the giving back throws away what
// the terminal did not read of it and ends what it was left inside of.
void noteOutputCut(bool cut);

// Readable when the terminal was resized, taken again after a stop, or hung
// up (SIGHUP, which the termination signals' handler notes: platform/
// signals.h): poll on it beside the input, so no such signal is missed
// between a look at the flags and the wait.
int terminalWakeFd();
// True once after such a change: the terminal's content is unknown and
// must be drawn anew (and its size read again).
bool takeRedrawRequest();

}  // namespace minas
