// The command line: --terminal, --window and --lector choose where the
// game plays, --voz has the window speak;
// --help and --version answer and end the program before a window opens,
// the terminal is taken or a file is touched.
#pragma once

#include <cstdio>

namespace minas {

// What handleCommandLine returns when the game should start.
inline constexpr int START_GAME = -1;

// Where the game is to play: where it can (a window where a window system
// can be reached, else the terminal it was started from), or as asked.
// PLAIN: lines of text for a screen reader (platform/plain/plain_display.h).
enum class DisplayChoice { AUTOMATIC, WINDOW, TERMINAL, PLAIN };

// Reads the arguments (argv[1] to argv[argc - 1]). Returns START_GAME when
// the game should start, with `choice` set; otherwise prints to `out`
// (help, version) or `err` (an unknown argument and the usage line) and
// returns the exit code: 0, 2 for a usage error, 1 when the answer could
// not be written. `speak` (when given) is set when the window is to speak
// (--voz).
int handleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err, DisplayChoice& choice,
                      bool* speak = nullptr);

}  // namespace minas
