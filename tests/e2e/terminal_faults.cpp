// The real game on a pseudo-terminal that the test holds, on a bad day:
// a terminal that stops reading in the middle of a picture, input that
// piled up, replies and keys with numbers no terminal sends, a terminal too
// small to show the screen, an error with stderr thrown away, a results
// lock held by a copy that was stopped. The test answers the terminal
// queries as xterm with sixel does, or as a text terminal.
//
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/terminal/terminal_canvas.h"
#include "support/pseudo_terminal.h"
#include "support/scratch_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game under test, as the build names it.
constexpr char MINAS[] = MINAS_BINARY;
constexpr int GIVE_UP_MS = 10000;
// Everything but the queries' replies: the text cells of 10 x 20 pixels.
constexpr int CELL_WIDTH = 10, CELL_HEIGHT = 20;
constexpr char SIXEL_XTERM_REPLIES[] = "\x1b[?1;0;256S\x1b[?63;1;2;4;6;9;15;22c";
constexpr char TEXT_TERMINAL_REPLIES[] = "\x1b[?62;22c";
constexpr char HELP_TEXT[] = "CURSORES";
constexpr int RECORD_SIZE = 22;

struct Options {
  int columns = 80, rows = 24;
  bool sixel = false;
  bool stderrToNull = false;
  std::string replies;  // instead of the usual ones
};

class Game {
 public:
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (!dir_.empty()) (void)!std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  const std::string& dir() const { return dir_; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

  bool makeDirectory() {
    dir_ = minas::makeScratchDirectory("minas-faults-");
    return !dir_.empty();
  }

  bool start(const Options& options) {
    if (dir_.empty() && !makeDirectory()) return false;
    // Again in the same directory once the last run ended.
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    output_.clear();
    matched_ = 0;
    answered_ = false;
    options_ = options;
    winsize ws = sizeOf(options.columns, options.rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      close(master_);
      if (login_tty(dup(slave_)) != 0 || chdir(dir_.c_str()) != 0) _exit(126);
      if (options.stderrToNull) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
      }
      unsetenv("TMUX");
      unsetenv("COLORTERM");
      setenv("TERM", "xterm", 1);
      execl(MINAS, MINAS, "--terminal", static_cast<char*>(nullptr));
      _exit(127);
    }
    return true;
  }

  // Reads (answering the queries) until `wanted` came after what was
  // waited for before; false when it did not come for a long while.
  bool readUntil(std::string_view wanted) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(GIVE_UP_MS);
    for (;;) {
      if (const std::size_t at = output_.find(wanted, matched_); at != std::string::npos) {
        matched_ = at + wanted.size();
        return true;
      }
      if (Clock::now() > end || !readSome(GIVE_UP_MS)) return false;
    }
  }

  // Reads everything written so far.
  void drain() {
    while (readSome(0)) {
    }
  }

  bool type(std::string_view bytes) {
    readBefore_ = bytesRead();
    typed_ = static_cast<long>(bytes.size());
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

  // Until the game has read what was typed last and sleeps: it has acted
  // on it and waits for more (or for the terminal to read).
  bool awaitTaken() {
    return waitFor([&] {
      int waiting = 0;
      return bytesRead() >= readBefore_ + typed_ && ioctl(slave_, FIONREAD, &waiting) == 0 && waiting == 0 &&
             sleeping();
    });
  }

  // Writes from the terminal's side of the program until the terminal's
  // buffer is full, as it is when the terminal stops reading.
  bool fillOutput() { return minas::fillTerminalOutput(master_); }

  void resize(int columns, int rows) {
    const winsize ws = sizeOf(columns, rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  // The exit status once the game ended, -1 when it did not end in time.
  int awaitEnd() {
    int status = -1;
    if (!waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -1;
    pid_ = -1;
    return status;
  }

  long resultsSize() const {
    struct stat s;
    return stat((dir_ + "/MINAS.DAT").c_str(), &s) == 0 ? static_cast<long>(s.st_size) : -1;
  }

  template <typename Done>
  static bool waitFor(Done done) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(GIVE_UP_MS);
    while (!done()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 private:
  static winsize sizeOf(int columns, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_xpixel = static_cast<unsigned short>(columns * CELL_WIDTH);
    ws.ws_ypixel = static_cast<unsigned short>(rows * CELL_HEIGHT);
    return ws;
  }

  bool readSome(int waitMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
      answered_ = true;
      const std::string replies = !options_.replies.empty() ? options_.replies
                                  : options_.sixel          ? SIXEL_XTERM_REPLIES
                                                            : TEXT_TERMINAL_REPLIES;
      type(replies);
    }
    return true;
  }

  // What the game has read so far, of every file and of the terminal.
  long bytesRead() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
      if (name == "rchar:") return value;
    }
    return -1;
  }

  bool sleeping() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
  }

  Options options_;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  std::string dir_;
  std::string output_;
  std::size_t matched_ = 0;  // where the last wait's text ended
  bool answered_ = false;
  long readBefore_ = 0, typed_ = 0;
};

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// A terminal that stops reading in the middle of the board's picture (a
// frozen SSH client, a stopped terminal): the game is not held in its
// write; a termination then still records the game won just before.
TEST(TerminalFaultsTest, ATerminationWhileThePictureIsStalledRecordsTheWonGameAndEnds) {
  Game game;
  ASSERT_TRUE(game.start({.columns = 160, .rows = 60, .sixel = true, .stderrToNull = false, .replies = {}}));
  ASSERT_TRUE(game.readUntil("MENU"));
  ASSERT_TRUE(game.type("4"));
  ASSERT_TRUE(game.readUntil("\x1bP")) << "the board as sixel";
  ASSERT_TRUE(game.readUntil("\x1b\\"));
  ASSERT_TRUE(game.fillOutput());
  // No mines: Enter wins, and the reveal's picture finds no room.
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.awaitTaken());
  kill(game.pid(), SIGTERM);
  const int status = game.awaitEnd();
  EXPECT_EQ(exitCodeOf(status), 128 + SIGTERM) << "still running after the termination";
  EXPECT_EQ(game.resultsSize(), 2 * RECORD_SIZE) << "the won game was recorded";
}

// The same terminal, never reading again: the game plays on without its
// pictures, and draws its screen anew once the terminal reads again.
TEST(TerminalFaultsTest, ATerminalThatStopsReadingLosesPicturesNotTheGame) {
  Game game;
  ASSERT_TRUE(game.start({.columns = 160, .rows = 60, .sixel = true, .stderrToNull = false, .replies = {}}));
  ASSERT_TRUE(game.readUntil("MENU"));
  ASSERT_TRUE(game.fillOutput());
  // A game won, and the reveal left, each key once the last one was taken
  // (so the board's picture is due in between): the result is recorded.
  for (const char* key : {"4", "\r", "\r"}) {
    ASSERT_TRUE(game.type(key));
    ASSERT_TRUE(game.awaitTaken()) << "the game stood still";
  }
  EXPECT_TRUE(Game::waitFor([&] { return game.resultsSize() == 2 * RECORD_SIZE; }));
  game.drain();
  EXPECT_TRUE(game.readUntil("MENU")) << "the menu drawn anew";
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
}

// A run-time error with stderr thrown away is still seen: on the terminal,
// once it is given back.
TEST(TerminalFaultsTest, ARunTimeErrorIsShownOnTheTerminalWhateverStderrIs) {
  Game game;
  ASSERT_TRUE(game.start({.columns = 80, .rows = 24, .sixel = false, .stderrToNull = true, .replies = {}}));
  ASSERT_TRUE(game.readUntil("MENU"));
  // Where the recording writes its new table: the rename fails.
  ASSERT_EQ(mkdir((game.dir() + "/MINAS.TMP").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((game.dir() + "/MINAS.TMP/in").c_str(), 0755), 0);
  ASSERT_TRUE(game.type("4"));
  ASSERT_TRUE(game.readUntil("Quedan"));
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.readUntil("CONSEGUIDO"));
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.readUntil(minas::TERMINAL_RESTORE));
  EXPECT_TRUE(game.readUntil("minas: Runtime error 5")) << game.output().substr(game.output().size() - 200);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 5);
}

// 64 mouse moves of 16 bytes and a key, waiting in one read after a stall.
TEST(TerminalFaultsTest, InputThatPiledUpIsReadWhole) {
  Game game;
  ASSERT_TRUE(game.start({}));
  ASSERT_TRUE(game.readUntil("MENU"));
  kill(game.pid(), SIGSTOP);
  int status = 0;
  ASSERT_EQ(waitpid(game.pid(), &status, WUNTRACED), game.pid());
  std::string moves;
  for (int i = 0; i < 64; ++i) moves += "\x1b[<35;1000;1000M";
  ASSERT_EQ(moves.size(), 64u * 16);
  ASSERT_TRUE(game.type(moves + "3"));
  kill(game.pid(), SIGCONT);
  EXPECT_TRUE(game.readUntil(HELP_TEXT)) << "the key after the moves was lost";
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
}

// A reply or a key no terminal sends is no key of the game's: a device
// attributes reply longer than 64 bytes does not start a game, nor is a
// key code of 2^32 + 13 the Enter that wins one.
TEST(TerminalFaultsTest, LongRepliesAndHugeNumbersAreNoKeys) {
  std::string longReply = "\x1b[?65;1;2;4";
  while (longReply.size() < 80) longReply += ";4";
  longReply += "c";
  Game game;
  ASSERT_TRUE(game.start({.replies = longReply}));
  ASSERT_TRUE(game.readUntil("MENU"));
  ASSERT_TRUE(game.awaitTaken());
  game.drain();
  EXPECT_EQ(game.output().find("Quedan"), std::string::npos) << "the reply started a game";
  ASSERT_TRUE(game.type("4"));
  ASSERT_TRUE(game.readUntil("Quedan"));
  ASSERT_TRUE(game.type("\x1b[4294967309u"));
  ASSERT_TRUE(game.awaitTaken());
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
  EXPECT_EQ(game.resultsSize(), RECORD_SIZE) << "no game was won";
}

// Keys typed while the terminal is too small act on no screen: they are
// thrown away, and the menu is there once the terminal is large again.
TEST(TerminalFaultsTest, KeysTypedWhileTheTerminalIsTooSmallAreThrownAway) {
  Game game;
  ASSERT_TRUE(game.start({.columns = 60, .rows = 20, .sixel = false, .stderrToNull = false, .replies = {}}));
  ASSERT_TRUE(game.readUntil("80 x 2"));
  ASSERT_TRUE(game.type("4"));
  ASSERT_TRUE(game.awaitTaken());
  game.resize(100, 30);
  ASSERT_TRUE(game.readUntil("MENU")) << "a game was started";
  EXPECT_EQ(game.output().find("Quedan"), std::string::npos);
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
}

// A copy stopped in its recording holds the results lock, with its
// MINAS.TMP there: the menu does not wait for it.
TEST(TerminalFaultsTest, ALockHeldByAStoppedCopyDoesNotHoldTheMenu) {
  Game game;
  ASSERT_TRUE(game.start({}));  // the table it had been recording in
  ASSERT_TRUE(game.readUntil("MENU"));
  kill(game.pid(), SIGTERM);
  ASSERT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
  const int directory = open(game.dir().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  ASSERT_EQ(flock(directory, LOCK_EX), 0);
  std::ofstream(game.dir() + "/MINAS.TMP") << "half a table";
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(game.start({}));
  EXPECT_TRUE(game.readUntil("MENU"));
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_LT(waited, GIVE_UP_MS);
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
  close(directory);
}

// Alt+Shift+X, P, _, ^ and ] as xterm sends them (Escape and the key:
// the Escape that opens a string) and as kitty's keyboard protocol does,
// each 0.2 s before a name: the name arrives, and the game won with it is
// recorded under it.
TEST(TerminalFaultsTest, AltWithAnyKeyLosesNoneOfTheNameTypedAfterIt) {
  struct Form {
    const char* name;
    bool kitty;
    const char* alts[5];
  };
  const Form forms[] = {
      {"xterm", false, {"\x1bX", "\x1bP", "\x1b_", "\x1b^", "\x1b]"}},
      {"kitty", true, {"\x1b[120:88;4u", "\x1b[112:80;4u", "\x1b[45:95;4u", "\x1b[54:94;4u", "\x1b[93;3u"}},
  };
  // A key as the form types it: kitty's protocol reports every key, with
  // the text it types.
  const auto keys = [](bool kitty, std::string_view typed) {
    if (!kitty) return std::string(typed);
    std::string out;
    for (char c : typed) {
      if (c == '\r') {
        out += "\x1b[13u";
      } else if (c >= 'A' && c <= 'Z') {
        out += "\x1b[" + std::to_string(c + 32) + ":" + std::to_string(c) + ";2;" + std::to_string(c) + "u";
      } else {
        out += "\x1b[" + std::to_string(c) + ";;" + std::to_string(c) + "u";
      }
    }
    return out;
  };
  for (const Form& form : forms) {
    for (const char* alt : form.alts) {
      SCOPED_TRACE(std::string(form.name) + " " + testing::PrintToString(std::string(alt)));
      Game game;
      const std::string replies = form.kitty ? "\x1b[?0u" + std::string(TEXT_TERMINAL_REPLIES) : "";
      ASSERT_TRUE(game.start({.columns = 80, .rows = 24, .sixel = false, .stderrToNull = false, .replies = replies}));
      ASSERT_TRUE(game.readUntil("MENU"));
      if (form.kitty) {
        ASSERT_NE(game.output().find("\x1b[>29u"), std::string::npos) << "kitty's keys not asked for";
      }
      ASSERT_TRUE(game.type(keys(form.kitty, "1")));
      ASSERT_TRUE(game.readUntil("Nombre:"));
      ASSERT_TRUE(game.awaitTaken());
      ASSERT_TRUE(game.type(alt));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ASSERT_TRUE(game.type(keys(form.kitty, "Pepe\r0\r")));
      ASSERT_TRUE(game.readUntil("MENU")) << "the name or the count never arrived";
      ASSERT_TRUE(game.type(keys(form.kitty, "4")));
      ASSERT_TRUE(game.readUntil("Quedan"));
      ASSERT_TRUE(game.type(keys(form.kitty, "\r")));
      ASSERT_TRUE(game.readUntil("CONSEGUIDO"));
      ASSERT_TRUE(game.type(keys(form.kitty, "\r")));
      EXPECT_TRUE(Game::waitFor([&] { return game.resultsSize() == 2 * RECORD_SIZE; })) << "the win was not recorded";
      ASSERT_TRUE(game.readUntil("MENU"));
      ASSERT_TRUE(game.type(keys(form.kitty, "2")));
      EXPECT_TRUE(game.readUntil("Pepe")) << "not recorded under the name typed";
      kill(game.pid(), SIGTERM);
      EXPECT_EQ(exitCodeOf(game.awaitEnd()), 128 + SIGTERM);
    }
  }
}

}  // namespace
