/*
 * Runs handleCommandLine on made-up argument lists and checks its exit code, what it prints to
 * each stream, and the display and voice it picks. The run helper supplies temporary files for
 * both streams and gathers the results in an Outcome, which the table-driven tests compare field
 * by field. The last test calls the handler directly, because it needs a stream that refuses
 * writing.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace minas {
namespace {

// Rewinding comes first because the position stands after the text just written, and C requires a
// repositioning between writing to a stream and reading from it.
std::string contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  // c is an int so that EOF stays distinct from a byte of value 255.
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

struct Outcome {
  int code;
  std::string out, err;
  DisplayChoice choice;
  bool speak;
};

Outcome run(std::vector<const char*> args) {
  // The handler expects the program's name in front, as main receives it. The array has no null
  // pointer after its last argument, so only the count bounds it.
  args.insert(args.begin(), "minas");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  DisplayChoice choice = DisplayChoice::AUTOMATIC;
  // Starts true, the opposite of what most cases expect, so a false in the Outcome proves that the
  // handler wrote it.
  bool speak = true;
  const int code = handleCommandLine(static_cast<int>(args.size()), args.data(), out, err, choice, &speak);
  Outcome o{code, contents(out), contents(err), choice, speak};
  std::fclose(out);
  std::fclose(err);
  return o;
}

TEST(CommandLineTest, AnswersOrRefusesEachArgument) {
  const std::string usage = "Usage: minas [--terminal | --window [--voz] | --lector] [--help | --version]\n";
  const std::string version = "minas " MINAS_VERSION "\n";
  // Order matters in these cases: a bad argument after --help still gives 2 and no help, while
  // --help after --version wins over it.
  struct Case {
    std::vector<const char*> args;
    int code;
    std::string outStart;  // what standard output begins with
    std::string err;       // what standard error begins with
  } cases[] = {
      {{}, START_GAME, "", ""},
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, version, ""},
      {{"-V"}, 0, version, ""},
      {{"--version", "--help"}, 0, usage, ""},
      {{"--bogus"}, 2, "", "minas: unknown option '--bogus'\n" + usage},
      {{"--help", "-x"}, 2, "", "minas: unknown option '-x'\n" + usage},
      {{"MINAS.DAT"}, 2, "", "minas: unexpected argument 'MINAS.DAT'\n" + usage},
      {{"--help=1"}, 2, "", "minas: unknown option '--help=1'\n" + usage},
      {{"--terminal", "--help"}, 0, usage, ""},
      {{"--terminal", "--window"}, 2, "", "minas: --terminal, --window and --lector exclude each other\n" + usage},
      {{"--lector", "-t"}, 2, "", "minas: --terminal, --window and --lector exclude each other\n" + usage},
      {{"--voz", "--lector"}, 2, "", "minas: --voz is the window's voice: it goes with --window, not --terminal or"},
      {{"--terminal", "--voz"}, 2, "", "minas: --voz is the window's voice: it goes with --window, not --terminal or"},
      {{"--voz=1"}, 2, "", "minas: unknown option '--voz=1'\n" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
    const Outcome o = run(c.args);
    EXPECT_EQ(o.code, c.code);
    // Only the beginning is compared, since the help goes on after its usage line. An empty
    // beginning matches any text, hence the separate check below that nothing was printed.
    EXPECT_EQ(o.out.substr(0, c.outStart.size()), c.outStart);
    if (c.outStart.empty()) {
      EXPECT_EQ(o.out, "");
    }
    EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
    if (c.err.empty()) {
      EXPECT_EQ(o.err, "");
    }
  }
}

TEST(CommandLineTest, TerminalAndWindowChooseWhereTheGamePlays) {
  struct Case {
    std::vector<const char*> args;
    DisplayChoice choice;
    // Left out of a case, this is false: the voice is off unless --voz asks for it.
    bool speak = false;
  } cases[] = {
      {{}, DisplayChoice::AUTOMATIC},
      {{"--terminal"}, DisplayChoice::TERMINAL},
      {{"-t"}, DisplayChoice::TERMINAL},
      {{"--window"}, DisplayChoice::WINDOW},
      {{"-w", "--window"}, DisplayChoice::WINDOW},
      {{"--lector"}, DisplayChoice::PLAIN},
      {{"-l"}, DisplayChoice::PLAIN},
      {{"--voz"}, DisplayChoice::AUTOMATIC, true},
      {{"--window", "--voz"}, DisplayChoice::WINDOW, true},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.code, START_GAME);
    EXPECT_EQ(o.choice, c.choice);
    EXPECT_EQ(o.speak, c.speak);
    // The joined text is empty only if both streams are, so starting a game prints nothing.
    EXPECT_EQ(o.out + o.err, "");
  }
}

TEST(CommandLineTest, HelpNamesTheKeysAndTheResultsFile) {
  const std::string help = run({"--help"}).out;
  for (const char* part : {"--version", "--terminal", "--window", "--lector", "--voz", "MINAS.DAT", "Space", "Enter",
                           "Escape", "F11", "man 6 minas"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenIsAFailure) {
  // Opened for reading only, so the version text cannot be written to it.
  std::FILE* readOnly = std::fopen("/dev/null", "r");
  ASSERT_NE(readOnly, nullptr);
  const char* args[] = {"minas", "--version"};
  DisplayChoice choice;
  EXPECT_EQ(handleCommandLine(2, args, readOnly, stderr, choice), 1);
  std::fclose(readOnly);
}

}  // namespace
}  // namespace minas
