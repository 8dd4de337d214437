// The board told in words: what each command changed, as a player who
// does not see the picture hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board_reading.h"
#include "game/game_loop.h"
#include "graphics/board_checks.h"
#include "graphics/start_graphics.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/screen/surface.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// Tests write their script on `screen` first, keys, waits and checks in order, and call play()
// last. The checks are steps of that script, so they run in the middle of the game and see the
// board as it stands then.
class BoardNarrationTest : public HeadlessTest {
 protected:
  // Runs the whole script queued so far. The board is copied into `field`, so the caller's stays
  // as built while the game marks and uncovers.
  void play(const Minefield& board, std::uint16_t mines) {
    startGraphics();
    field = board;
    playBuiltMinefield(field, mines, gameTime, gameWon);
  }
  // The news told last, once the step is reached.
  void expectNews(const std::string& news, bool urgent = false) {
    // The news is captured by value because the step runs long after this call has returned and
    // its argument is gone.
    screen.then([this, news, urgent] {
      ASSERT_FALSE(screen.told().empty());
      EXPECT_EQ(screen.told().back().news, news);
      EXPECT_EQ(screen.told().back().urgent, urgent);
    });
  }
  // For news whose kind matters: the answer to a move or key, or a reading asked for by letter. A
  // call with the news alone takes the other overload, which expects it not to be urgent.
  void expectNews(const std::string& news, SpeechKind kind) {
    screen.then([this, news, kind] {
      ASSERT_FALSE(screen.told().empty());
      EXPECT_EQ(screen.told().back().news, news);
      EXPECT_EQ(screen.told().back().kind, kind) << news;
    });
  }
  // Counts what is not shown as covered, so a mark would count as well. It has to be called within
  // a step, once the spread is drawn.
  static int uncoveredTiles() {
    int n = 0;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) n += tileAt(x, y) != TILE_COVERED;
    }
    return n;
  }
  // The line of `lines` that starts with `start`.
  static std::string lineStarting(const std::string& lines, const std::string& start) {
    // The line break before `start` keeps a match from beginning in mid-line, and also means that
    // the very first line is not found. In "a\nfila 7: x\n" the break is at 1 and the next at 11,
    // so 11 - 1 - 1 = 9 characters are taken. With no further break the length is huge and substr
    // stops at the end.
    const std::size_t at = lines.find("\n" + start);
    if (at == std::string::npos) return "";
    return lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
  }

  Minefield field;
  ElapsedTime gameTime{};
  bool gameWon = false;
};

// The mines are at column 7, row 6 and column 6, row 7. The spread leaves four cells covered: the
// two mines, and (6, 6) and (7, 7), which touch empty cells by a corner only. Opening those two
// wins.
TEST_F(BoardNarrationTest, EachCommandIsToldAsWhatItChangedAndTheWinAtOnce) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  expectNews("Pantalla de minas: tablero de juego\nQuedan: 2\nfila 1, columna 1: cubierta\n");
  screen.extendedKey(SCAN_RIGHT);
  expectNews("fila 1, columna 2: cubierta\n");
  screen.advance(3000);
  // Written by one step and read by a later one, so it is captured by reference. It outlives both,
  // as play() runs before the test returns.
  std::size_t tellings = 0;
  screen.then([&] {
    EXPECT_EQ(screen.told().back().whole.find("Tiempo"), std::string::npos);
    tellings = screen.told().size();
  });
  screen.advance(1000);
  screen.then([&] { EXPECT_EQ(screen.told().size(), tellings) << "the clock ticks unheard"; });
  screen.key('t');
  expectNews("Quedan: 2\nTiempo: 00:00:04\n");
  screen.key(KEY_SPACE);
  expectNews("fila 1, columna 2: marcada\nQuedan: 1\n");
  screen.key(KEY_SPACE);
  expectNews("fila 1, columna 2: cubierta\nQuedan: 2\n");
  screen.key(KEY_ENTER);
  // The expected count is worked out inside the step because it is known only after the spread.
  screen.then([this] {
    EXPECT_EQ(screen.told().back().news,
              "se abren " + std::to_string(uncoveredTiles()) + " casillas\nfila 1, columna 2: vacía\n");
    const std::string& whole = screen.told().back().whole;
    // Row 7 has four empty cells, a 1 beside the mine at column 6, that mine and the covered (7,
    // 7), then a 1 below and beside the mine at (7, 6). Those are 8 cells; the rest are empty.
    EXPECT_EQ(lineStarting(whole, "fila 7:"), "fila 7: ....1##1" + std::string(BOARD_COLUMNS - 8, '.'));
    EXPECT_NE(whole.find("\nCasillas por fila: # cubierta, . vacía, M marcada, * mina, X marcada sin mina\n"),
              std::string::npos)
        << whole;
  });
  // From column 2, row 1, four moves right and five down lead to (6, 6), which touches both mines.
  for (int i = 0; i < 4; ++i) screen.extendedKey(SCAN_RIGHT);
  for (int i = 0; i < 5; ++i) screen.extendedKey(SCAN_DOWN);
  expectNews("fila 6, columna 6: cubierta\n");
  screen.key(KEY_ENTER);
  expectNews("fila 6, columna 6: 2 minas alrededor\n");
  screen.extendedKey(SCAN_RIGHT);
  screen.extendedKey(SCAN_DOWN);
  screen.key(KEY_ENTER);
  // The counter is back at 2 since the only mark was taken off, and the time is still 4 seconds
  // because the script lets no more pass.
  expectNews(
      "CONSEGUIDO!!!\nfila 7, columna 7: 2 minas alrededor\nQuedan: 2\nTiempo: 00:00:04\n"
      "Pulse una tecla para volver al menú.\n",
      true);
  screen.then([this] { EXPECT_EQ(screen.told().back().label, "Pantalla de minas: tablero de juego. CONSEGUIDO!!!"); });
  screen.key('x');
  play(board, 2);
  EXPECT_TRUE(gameWon);
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BoardNarrationTest, AMineOrEscapeIsToldAsTheLoss) {
  struct Case {
    const char* name;
    int mineColumn;
    bool typedAhead;  // two moves wait with the key: nothing is told in between
    std::uint8_t key;
    const char* cell;
  } cases[] = {
      {"a mine", 1, false, KEY_ENTER, "fila 1, columna 1: mina"},
      {"Escape", 1, false, KEY_ESCAPE, "fila 1, columna 1: mina"},
      {"a mine moved to and uncovered at once", 3, true, KEY_ENTER, "fila 1, columna 3: mina"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is a whole game with its own script, so the display is installed again before
    // anything is queued.
    screen.install();
    if (c.typedAhead) {
      // Pushed straight into the queue in one step, both moves are there before the game reads
      // again. They lead from column 1 to column 3, where the mine of this case is.
      screen.then([] {
        keyQueue().pushExtended(SCAN_RIGHT);
        keyQueue().pushExtended(SCAN_RIGHT);
      });
    }
    screen.key(c.key);
    expectNews(std::string("¡¡¡BOUMMM!!!\n") + c.cell +
                   "\nQuedan: 1\nTiempo: 00:00:00\nPulse una tecla para volver al menú.\n",
               true);
    screen.key('x');
    play(fieldWithMines({{c.mineColumn, 1}}), 1);
    EXPECT_FALSE(gameWon);
  }
}

// A key that does nothing on the board says why, and the letters read it
// without changing what it shows.
TEST_F(BoardNarrationTest, AKeyThatDoesNothingSaysWhyAndTheLettersReadTheBoard) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  screen.extendedKey(SCAN_UP);
  expectNews("borde, fila 1, columna 1\n", SpeechKind::MOVE);
  screen.extendedKey(SCAN_LEFT);
  expectNews("borde, fila 1, columna 1\n", SpeechKind::MOVE);
  // The first Space marks the cell, so Enter is refused. The next Space takes the mark off, the
  // Enter after it opens the cell, and the one after that finds it open.
  screen.key(KEY_SPACE);
  screen.key(KEY_ENTER);
  expectNews("marcada, no se abre\n", SpeechKind::MOVE);
  screen.key(KEY_SPACE);
  screen.key(KEY_ENTER);
  screen.key(KEY_ENTER);
  expectNews("ya está abierta\n", SpeechKind::MOVE);
  screen.key(KEY_SPACE);
  expectNews("abierta, no se marca\n", SpeechKind::MOVE);
  for (int i = 0; i < 6; ++i) screen.extendedKey(SCAN_DOWN);
  std::vector<std::uint8_t> picture;
  screen.then([&] {
    const Surface& s = graphicsSurface();
    // The end is found with sizeof, a count of bytes, which is the count of pixels as long as each
    // takes one byte.
    picture.assign(&s.pixels[0][0], &s.pixels[0][0] + sizeof s.pixels);
  });
  screen.key('f');
  // The row's run after its last number reaches the board's right edge, the column's its bottom.
  expectNews("fila 7: vacía 4 veces, 1, 2 cubiertas, 1, vacía " + std::to_string(BOARD_COLUMNS - 8) + " veces\n",
             SpeechKind::READING);
  // A capital on purpose: the letters work in either case.
  screen.key('C');
  expectNews("columna 1: vacía " + std::to_string(BOARD_ROWS) + " veces\n", SpeechKind::READING);
  screen.then([&] {
    const Surface& s = graphicsSurface();
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), &s.pixels[0][0])) << "a reading changes no pixel";
  });
  // The pointer goes to (5, 7). Above it are an empty cell, a 1 and the covered (6, 6); to its
  // right is the covered mine; below it are an empty cell and two 1s.
  for (int i = 0; i < 4; ++i) screen.extendedKey(SCAN_RIGHT);
  screen.key('v');
  expectNews(
      "alrededor: arriba: vacía, 1, cubierta; a la izquierda: vacía; a la derecha: cubierta; abajo: vacía, 1, 1\n",
      SpeechKind::READING);
  // These two wait together with the scripted key, three moves from row 7 to row 4, and just the
  // last cell is told.
  screen.then([] {
    keyQueue().pushExtended(SCAN_UP);
    keyQueue().pushExtended(SCAN_UP);
  });
  screen.extendedKey(SCAN_UP);
  expectNews("fila 4, columna 5: vacía\n", SpeechKind::MOVE);  // a move replaces the moves before it
  screen.key(KEY_ESCAPE);
  screen.then([this] { EXPECT_TRUE(screen.told().back().concluded); });
  screen.key('x');
  play(board, 2);
  EXPECT_FALSE(gameWon);
  EXPECT_TRUE(screen.scriptEmpty());
}

// The neighbours where the board ends, and readings in a table of tiles.
TEST_F(BoardNarrationTest, ReadingsGroupAlikeCellsAndNameTheEdges) {
  // Covered cells carry their count in front, the other repeated tiles after them with "veces",
  // and digits are listed one by one so that they can't be taken for counts.
  struct Case {
    std::vector<int> tiles;
    const char* words;
  } cases[] = {
      {{TILE_COVERED}, "cubierta"},
      {{TILE_COVERED, TILE_COVERED, TILE_COVERED, TILE_DIGIT_1, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY, TILE_EMPTY,
        TILE_MARK, TILE_DIGIT_1 + 1},
       "3 cubiertas, 1, vacía 4 veces, marcada, 2"},
      {{TILE_DIGIT_1, TILE_DIGIT_1, TILE_MARK, TILE_MARK}, "1, 1, marcada 2 veces"},
      {{TILE_MINE, TILE_WRONG_MARK, TILE_EMPTY}, "mina, marcada sin mina, vacía"},
  };
  for (const Case& c : cases) {
    BoardWords w;
    appendTileRuns(w, c.tiles.data(), static_cast<int>(c.tiles.size()));
    EXPECT_EQ(w.view(), c.words);
  }
  // At (1, 1) there is no row above and no column to the left. Below, the left diagonal is off the
  // board, so two cells remain.
  screen.key('v');
  expectNews("alrededor: arriba: borde; a la izquierda: borde; a la derecha: cubierta; abajo: 2 cubiertas\n");
  screen.key(KEY_ESCAPE);
  screen.key('x');
  play(Minefield{}, 0);
}

// The screen read aloud (L) reads each row in the words F reads it in,
// never its symbols, after what stands: the counter and the arrow's cell.
TEST_F(BoardNarrationTest, TheScreenReadAloudReadsEachRowAsFDoes) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  screen.key(KEY_SPACE);
  screen.extendedKey(SCAN_DOWN);
  screen.key(KEY_ENTER);
  screen.then([this] {
    const std::string& reading = screen.told().back().reading;
    // Finding the text at position 0, with the search limited to that position, means that the
    // reading starts with it.
    EXPECT_EQ(
        reading.rfind("Pantalla de minas: tablero de juego. Quedan: 1. fila 2, columna 1: vacía. fila 1: marcada, ", 0),
        0u)
        << reading;
    EXPECT_EQ(reading.find_first_of("#*"), std::string::npos) << reading;
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      // Built in the same step as the reading, while the board is still in the state that was
      // read.
      BoardWords row;
      appendRowReading(row, y);
      const std::string sentence = std::string(row.view()) + (y < BOARD_ROWS ? ". " : ".");
      EXPECT_NE(reading.find(sentence), std::string::npos) << sentence << " in " << reading;
    }
  });
  screen.key(KEY_ESCAPE);
  screen.key('x');
  play(board, 2);
}

TEST_F(BoardNarrationTest, TooManyMarksAreToldWithTheCounter) {
  // With no mines the counter starts at 0, so a single mark brings it to -1.
  screen.key(KEY_SPACE);
  expectNews("fila 1, columna 1: marcada\nQuedan: -1, (te has pasao)\n");
  screen.key(KEY_ESCAPE);
  screen.key('x');
  play(Minefield{}, 0);
}

}  // namespace
}  // namespace minas
