/*
 * Turns the program's arguments into either the settings to start the game with or an exit code.
 * handleCommandLine matches arguments as whole strings, gathers the flags in locals and weighs
 * them against each other only after the loop. The help and version texts go out through answer(),
 * which tells whether they could be written; usage errors go to the error stream and return 2. The
 * caller should use `choice` and `speak` only when START_GAME comes back.
 */
#include "shell/command_line.h"

#include <cstring>

#ifndef MINAS_VERSION
#error "the build defines MINAS_VERSION"
#endif

namespace minas {

namespace {

constexpr const char* USAGE = "Usage: minas [--terminal | --window [--voz] | --lector] [--help | --version]\n";

constexpr const char* HELP =
    "A keyboard minesweeper in the manner of DOS, in a window or a terminal.\n"
    "\n"
    "  -t, --terminal  play in the terminal it is started from (over SSH too)\n"
    "  -w, --window    play in a window\n"
    "  -l, --lector    play as plain lines of text, for a screen reader or a\n"
    "                  braille display (also where TERM is dumb); on the board\n"
    "                  a b i d move, 5 12 goes there, x uncovers, m marks,\n"
    "                  f c v read the row, column and neighbours, t the clock\n"
    "      --voz       the window speaks what its screens say, through\n"
    "                  speech-dispatcher (it does so too when a screen reader runs)\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Without --terminal or --window it plays in a window where a window system\n"
    "can be reached (DISPLAY or WAYLAND_DISPLAY), else in the terminal. It keeps\n"
    "the ten best results in MINAS.DAT in the directory it is started from.\n"
    "\n"
    "Menu: 1 name and number of mines, 2 best results, 3 help, 4 play, 0 leave.\n"
    "Board: cursor keys move, Space marks a mine, Enter uncovers, Escape gives up;\n"
    "F, C and V read the row, column and neighbours aloud, T the counter and clock.\n"
    "Alt+Enter (left Alt) or F11 switches full screen.\n"
    "\n"
    "More in the manual page: man 6 minas\n";

constexpr const char* VERSION = "minas " MINAS_VERSION
                                "\n"
                                "Copyright (c) 2026 The minas developers\n"
                                "This is free software under the MIT licence. There is no warranty.\n";

// Only the whole string matches, so bundled letters such as -tw or a form such as --window=1 end
// as unknown options.
bool is(const char* argument, const char* shortName, const char* longName) {
  return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

// Writing --help into a closed or full pipe is a failure, not a success.
int answer(std::FILE* out, const char* first, const char* second) {
  // The results of fputs can be ignored: a failed write leaves the stream's error flag set, and
  // the flush brings out failures of text still in the buffer.
  std::fputs(first, out);
  if (second != nullptr) std::fputs(second, out);
  return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

}  // namespace

int handleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err, DisplayChoice& choice,
                      bool* speak) {
  choice = DisplayChoice::AUTOMATIC;
  // Cleared before the first possible return and set only at the end, so a usage error, --help or
  // --version leaves it false even after --voz.
  if (speak != nullptr) *speak = false;
  bool voice = false;
  // Every argument is checked first: a mistyped one is never ignored.
  bool help = false, version = false;
  for (int i = 1; i < argc; ++i) {
    // No option asks for AUTOMATIC, so here it means "not a display option" and passes the
    // argument on to the other comparisons.
    const DisplayChoice asked = is(argv[i], "-t", "--terminal") ? DisplayChoice::TERMINAL
                                : is(argv[i], "-w", "--window") ? DisplayChoice::WINDOW
                                : is(argv[i], "-l", "--lector") ? DisplayChoice::PLAIN
                                                                : DisplayChoice::AUTOMATIC;
    if (asked != DisplayChoice::AUTOMATIC) {
      // Repeating one choice is accepted: -t --terminal passes, while -t -w finds TERMINAL already
      // chosen and returns 2.
      if (choice != DisplayChoice::AUTOMATIC && choice != asked) {
        std::fprintf(err, "minas: --terminal, --window and --lector exclude each other\n%s", USAGE);
        return 2;
      }
      choice = asked;
    } else if (std::strcmp(argv[i], "--voz") == 0) {
      voice = true;
    } else if (is(argv[i], "-h", "--help")) {
      help = true;
    } else if (is(argv[i], "-V", "--version")) {
      version = true;
    } else {
      std::fprintf(err, "minas: %s '%s'\n%sTry 'minas --help' for more information.\n",
                   argv[i][0] == '-' ? "unknown option" : "unexpected argument", argv[i], USAGE);
      return 2;
    }
  }
  // Checked after the loop so that order does not matter: -t --voz and --voz -t both end here.
  // With --voz alone `choice` is still AUTOMATIC, which is accepted.
  if (voice && (choice == DisplayChoice::TERMINAL || choice == DisplayChoice::PLAIN)) {
    std::fprintf(err, "minas: --voz is the window's voice: it goes with --window, not --terminal or --lector\n%s",
                 USAGE);
    return 2;
  }
  // Reached only when every argument was valid; given both flags, help is printed and version is
  // not.
  if (help) return answer(out, USAGE, HELP);
  if (version) return answer(out, VERSION, nullptr);
  if (speak != nullptr) *speak = voice;
  return START_GAME;
}

}  // namespace minas
