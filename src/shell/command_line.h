// The command line: the game itself takes no arguments; --help and
// --version answer and end the program before a window opens or a file is
// touched.
#pragma once

#include <cstdio>

namespace minas {

// What handleCommandLine returns when the game should start.
inline constexpr int START_GAME = -1;

// Reads the arguments (argv[1] to argv[argc - 1]). Returns START_GAME when
// there are none; otherwise prints to `out` (help, version) or `err` (an
// unknown argument and the usage line) and returns the exit code: 0, 2 for
// a usage error, 1 when the answer could not be written.
int handleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace minas
