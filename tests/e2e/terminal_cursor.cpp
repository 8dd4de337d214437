// The real game in a pseudo-terminal, read through the tests' terminal: on
// the text board the terminal's cursor, hidden, stands on the arrow's cell
// (in a terminal without colours, the cell in reverse video) after every
// move, so a screen reader that follows the cursor follows the arrow; where
// the game reads a name the cursor stands where the typing goes.
//
//   terminal_cursor MINAS
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/pseudo_terminal.h"
#include "support/scratch_files.h"
#include "support/terminal_emulator.h"

namespace minas {
namespace {

const char* gameBinary = nullptr;
constexpr int GIVE_UP_MS = 10000;

struct Place {
  int column = -1, row = -1;
  bool operator==(const Place&) const = default;
};

class TerminalCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.open(false));
    directory = makeScratchDirectory("terminal_cursor");
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runGame();
    ::close(pty.slave);
  }

  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    ::close(pty.master);
    std::filesystem::remove_all(directory);
  }

  [[noreturn]] void runGame() {
    setsid();
    ioctl(pty.slave, TIOCSCTTY, 0);
    dup2(pty.slave, 0);
    dup2(pty.slave, 1);
    if (chdir(directory.c_str()) != 0) _exit(127);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("COLORTERM");
    unsetenv("TMUX");
    // Without colours the arrow is the one cell in reverse video, easy to find.
    setenv("TERM", "xterm-mono", 1);
    execl(gameBinary, gameBinary, "--terminal", static_cast<char*>(nullptr));
    _exit(127);
  }

  // Reads what the game writes until `done` holds for the terminal; the
  // terminal's questions get a plain terminal's answer (no graphics).
  bool readUntil(const std::function<bool()>& done) {
    // The clock writes every second: a game that never gets there is given up on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(GIVE_UP_MS);
    for (;;) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      terminal.feed(std::string_view(pty.received).substr(fed_));
      if (!answered && pty.received.find("\x1b[c") != std::string::npos) {
        answered = pty.type("\x1b[?62;22c");
      }
      fed_ = pty.received.size();
      if (done()) return true;
      if (!readMore()) return done();
    }
  }

  // What the game writes next; false after a long while without a byte.
  bool readMore() {
    pollfd p{pty.master, POLLIN, 0};
    if (poll(&p, 1, GIVE_UP_MS) <= 0) return false;
    char bytes[4096];
    const ssize_t n = ::read(pty.master, bytes, sizeof bytes);
    if (n <= 0) return false;
    pty.received.append(bytes, static_cast<std::size_t>(n));
    return true;
  }

  // The first cell in reverse video: where a player sees the arrow.
  Place arrow() const {
    for (int row = 0; row < TerminalEmulator::ROWS; ++row) {
      for (int column = 0; column < TerminalEmulator::COLUMNS; ++column) {
        if (terminal.cells[row][column].reverse) return Place{column, row};
      }
    }
    return Place{};
  }
  Place cursor() const { return Place{terminal.column, terminal.row}; }

  bool shows(std::u32string_view text) const {
    for (const auto& row : terminal.cells) {
      std::u32string line;
      for (const EmulatedCell& cell : row) line += cell.ch;
      if (line.find(text) != std::u32string::npos) return true;
    }
    return false;
  }

  PseudoTerminal pty;
  TerminalEmulator terminal;
  std::string directory;
  pid_t child = -1;
  bool answered = false;
  std::size_t fed_ = 0;  // the bytes the terminal has read
};

TEST_F(TerminalCursorTest, TheCursorStandsOnTheArrowAfterEveryMove) {
  ASSERT_TRUE(readUntil([&] { return shows(U"4.- Jugar"); }));
  ASSERT_TRUE(pty.type("1"));
  ASSERT_TRUE(readUntil([&] { return shows(U"Nombre:") && terminal.cursorVisible; }));
  const Place name = cursor();
  EXPECT_EQ(name.row, 13) << "the name is typed on the row of \"Nombre:\"";
  ASSERT_TRUE(pty.type("Ana"));
  ASSERT_TRUE(readUntil([&] { return cursor() == Place{name.column + 3, name.row}; })) << "the typing moves the cursor";
  ASSERT_TRUE(pty.type("\r3\r"));
  ASSERT_TRUE(readUntil([&] { return shows(U"Número de minas: 3"); }));
  ASSERT_TRUE(pty.type("4"));
  ASSERT_TRUE(readUntil([&] { return shows(U"Quedan: 3") && arrow().column >= 0 && cursor() == arrow(); }))
      << "at the start of the game: arrow at " << arrow().column << "," << arrow().row << ", cursor at "
      << cursor().column << "," << cursor().row;
  Place expected = arrow();
  EXPECT_FALSE(terminal.cursorVisible);

  struct Move {
    const char* keys;
    int columns, rows;  // how far the arrow's cell moves on the terminal
    int times;
  } moves[] = {
      {"\x1b[C", 2, 0, 4},  {"\x1b[B", 0, 1, 3},  {"\x1b[D", -2, 0, 4},
      {"\x1b[D", 0, 0, 1},  // at the left edge it stays
      {"\x1b[A", 0, -1, 3}, {"\x1b[A", 0, 0, 1},  {"\x1b[C", 2, 0, 34},
      {"\x1b[C", 0, 0, 1},                                         // the right edge
      {"\x1b[B", 0, 1, 21}, {"\x1b[B", 0, 0, 1},  {" ", 0, 0, 1},  // a mark, in the last cell
      {"\x1b[D", -2, 0, 2}, {"\x1b[A", 0, -1, 2},
  };
  int step = 0;
  for (const Move& m : moves) {
    for (int i = 0; i < m.times; ++i, ++step) {
      SCOPED_TRACE("move " + std::to_string(step));
      expected = Place{expected.column + m.columns, expected.row + m.rows};
      ASSERT_TRUE(pty.type(m.keys));
      // Space redraws the cell: the mark shows, then the cursor is checked.
      ASSERT_TRUE(readUntil([&] { return arrow() == expected && cursor() == expected; }))
          << "arrow at " << arrow().column << "," << arrow().row << ", cursor at " << cursor().column << ","
          << cursor().row << ", expected " << expected.column << "," << expected.row;
      EXPECT_FALSE(terminal.cursorVisible);
    }
  }
  ASSERT_TRUE(shows(U"Quedan: 2")) << "the mark was made";
  ASSERT_TRUE(pty.type("\x1b"));
  ASSERT_TRUE(readUntil([&] { return shows(U"¡¡¡BOUMMM!!!"); }));
  EXPECT_EQ(cursor().row, 0) << "once the arrow is gone, the cursor is at the game's last word";
}

}  // namespace
}  // namespace minas

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: terminal_cursor MINAS\n");
    return 2;
  }
  // The game runs in a directory of its own.
  static const std::string binary = std::filesystem::absolute(argv[1]).string();
  minas::gameBinary = binary.c_str();
  return RUN_ALL_TESTS();
}
