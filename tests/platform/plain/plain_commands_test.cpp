/*
 * Checks how plainKeys turns one typed line, given what the screen awaits, into key presses, a
 * request to review the screen or an answer in words. Small helpers build the ScreenWords of a
 * board, a finished game or a text screen, and keysOf flattens the keys into a string the tables
 * can compare. One table holds lines that are taken, the other board lines refused whole.
 */
#include "platform/plain/plain_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace minas {
namespace {

// The keys as text: a character code as itself (Enter "\r", Escape "\e"),
// an extended key by its direction: ^ v < >.
std::string keysOf(const PlainKeys& k) {
  std::string s;
  for (int i = 0; i < k.count; ++i) {
    const KeyPress& p = k.keys[i];
    if (p.action == KeyPress::CODE) {
      // Codes are CP437 bytes, which is why the é of "Pérez" is expected as \x82.
      s += static_cast<char>(p.code);
    } else {
      // Any extended code other than up, down and left reads as '>'.
      s += p.code == SCAN_UP ? '^' : p.code == SCAN_DOWN ? 'v' : p.code == SCAN_LEFT ? '<' : '>';
    }
  }
  return s;
}

// Takes 0-based positions, column first, while a typed place is 1-based, row first: from board(3,
// 1), "5 12" means row 4, column 11, so three downs and eight rights.
ScreenWords board(int column, int row) {
  ScreenWords w;
  w.board = true;
  // The sides differ, so swapping row and column would show: "22 35" is a cell, "3 36" is not.
  w.gridColumns = 35;
  w.gridRows = 22;
  w.pointerColumn = column;
  w.pointerRow = row;
  return w;
}

ScreenWords ended() {
  ScreenWords w = board(4, 4);
  // The board flag stays set, so these cases prove that the end of the game wins over board
  // commands: "5 3" gives Enter, not arrows.
  w.concluded = true;
  return w;
}

ScreenWords textScreen(AwaitedText awaited) {
  ScreenWords w;
  w.awaited = awaited;
  return w;
}

TEST(PlainCommandsTest, ALineIsTheKeysOfTheScreenThatAwaitsIt) {
  struct Case {
    const char* what;
    std::string line;
    ScreenWords words;
    std::string keys;
    bool review;
  } cases[] = {
      {"a menu digit, with no Enter the next screen would take", "4", textScreen(AwaitedText::NONE), "4", false},
      {"an empty line is Enter", "", textScreen(AwaitedText::NONE), "\r", false},
      {"a name is typed with its Enter", "Ana Pérez", textScreen(AwaitedText::WORDS), "Ana P\x82rez\r", false},
      {"an empty name is Enter alone", "", textScreen(AwaitedText::WORDS), "\r", false},
      {"? while typing is typed", "?", textScreen(AwaitedText::WORDS), "?\r", false},
      {"? elsewhere reviews the screen", "?", textScreen(AwaitedText::NONE), "", true},
      {"moves, each as written", "ddda b i", board(0, 0), ">>>^v<", false},
      {"uncover, mark, readings, time and giving up", "x m f c v t fin", board(0, 0), "\r fcvt\x1b", false},
      {"a row and a column take the arrow there", "5 12", board(3, 1), "vvv>>>>>>>>", false},
      {"back up and left", "1 1", board(3, 2), "^^<<<", false},
      {"a place, then commands from there", "2 2 x d x", board(0, 0), "v>\r>\r", false},
      {"? on the board reviews it", "?", board(0, 0), "", true},
      {"after the game any line is the key that leaves it", "5 3", ended(), "\r", false},
      {"even an empty one", "", ended(), "\r", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlainKeys k = plainKeys(c.line, c.words);
    EXPECT_EQ(keysOf(k), c.keys);
    EXPECT_EQ(k.review, c.review);
  }
}

// A line on the board that is no command gives no key at all, not half of
// its commands, and says why.
TEST(PlainCommandsTest, EveryWrongLineOnTheBoardIsAnsweredAndMovesNothing) {
  struct Case {
    const char* line;
    const char* answer;  // its start
  } cases[] = {
      {"hola", "no entiendo \"hola\". Órdenes: a arriba"},
      {"d hola x", "no entiendo \"hola\""},
      {"40 3", "no hay casilla 40, 3: las filas van de 1 a 22 y las columnas de 1 a 35"},
      {"0 0", "no hay casilla 0, 0"},
      {"3 36 x", "no hay casilla 3, 36"},
      {"2 2 x 99999999999 1", "no hay casilla 999, 1"},
      {"5", "falta la columna"},
      {"5 x", "falta la columna"},
      {"", "Órdenes: a arriba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PlainKeys k = plainKeys(c.line, board(3, 3));
    // Catches the keys of a valid start, such as the '>' of the d in "d hola x".
    EXPECT_EQ(keysOf(k), "");
    // rfind from position 0 can match only at the start, so 0 means the answer begins with the
    // expected text.
    EXPECT_EQ(k.answer.rfind(c.answer, 0), 0u) << k.answer;
  }
  EXPECT_EQ(plainKeys("22 35 x", board(0, 0)).answer, "") << "the last cell is on the board";
  // No arrow is needed to reach the cell the pointer is on, so the line gets an answer instead of
  // silence.
  EXPECT_EQ(plainKeys("1 1", board(0, 0)).answer, "ya está en fila 1, columna 1");
}

}  // namespace
}  // namespace minas
