// The board told in words: what each command changed, as a player who
// does not see the picture hears it.
#include <gtest/gtest.h>

#include <string>

#include "game/game_loop.h"
#include "graphics/board_checks.h"
#include "graphics/start_graphics.h"
#include "platform/input/keyboard.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class BoardNarrationTest : public HeadlessTest {
 protected:
  void play(const Minefield& board, std::uint16_t mines) {
    startGraphics();
    field = board;
    playBuiltMinefield(field, mines, gameTime, gameWon);
  }
  // The news told last, once the step is reached.
  void expectNews(const std::string& news, bool urgent = false) {
    screen.then([this, news, urgent] {
      ASSERT_FALSE(screen.told().empty());
      EXPECT_EQ(screen.told().back().news, news);
      EXPECT_EQ(screen.told().back().urgent, urgent);
    });
  }
  static int uncoveredTiles() {
    int n = 0;
    for (int x = 1; x <= BOARD_COLUMNS; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) n += tileAt(x, y) != TILE_COVERED;
    }
    return n;
  }
  // The line of `lines` that starts with `start`.
  static std::string lineStarting(const std::string& lines, const std::string& start) {
    const std::size_t at = lines.find("\n" + start);
    if (at == std::string::npos) return "";
    return lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
  }

  Minefield field;
  ElapsedTime gameTime{};
  bool gameWon = false;
};

TEST_F(BoardNarrationTest, EachCommandIsToldAsWhatItChangedAndTheWinAtOnce) {
  const Minefield board = fieldWithMines({{7, 6}, {6, 7}});
  expectNews("Pantalla de minas: tablero de juego\nQuedan: 2\nfila 1, columna 1: cubierta\n");
  screen.extendedKey(SCAN_RIGHT);
  expectNews("fila 1, columna 2: cubierta\n");
  screen.advance(3000);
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
  screen.then([this] {
    EXPECT_EQ(screen.told().back().news,
              "se abren " + std::to_string(uncoveredTiles()) + " casillas\nfila 1, columna 2: vacía\n");
    const std::string& whole = screen.told().back().whole;
    EXPECT_EQ(lineStarting(whole, "fila 7:"), "fila 7: ....1##1" + std::string(BOARD_COLUMNS - 8, '.'));
    EXPECT_NE(whole.find("\nCasillas por fila: # cubierta, . vacía, M marcada, * mina, X marcada sin mina\n"),
              std::string::npos)
        << whole;
  });
  for (int i = 0; i < 4; ++i) screen.extendedKey(SCAN_RIGHT);
  for (int i = 0; i < 5; ++i) screen.extendedKey(SCAN_DOWN);
  expectNews("fila 6, columna 6: cubierta\n");
  screen.key(KEY_ENTER);
  expectNews("fila 6, columna 6: 2 minas alrededor\n");
  screen.extendedKey(SCAN_RIGHT);
  screen.extendedKey(SCAN_DOWN);
  screen.key(KEY_ENTER);
  expectNews("CONSEGUIDO!!!\nfila 7, columna 7: 2 minas alrededor\nQuedan: 2\nTiempo: 00:00:04\n", true);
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
    screen.install();
    if (c.typedAhead) {
      screen.then([] {
        keyQueue().pushExtended(SCAN_RIGHT);
        keyQueue().pushExtended(SCAN_RIGHT);
      });
    }
    screen.key(c.key);
    expectNews(std::string("¡¡¡BOUMMM!!!\n") + c.cell + "\nQuedan: 1\nTiempo: 00:00:00\n", true);
    screen.key('x');
    play(fieldWithMines({{c.mineColumn, 1}}), 1);
    EXPECT_FALSE(gameWon);
  }
}

TEST_F(BoardNarrationTest, TooManyMarksAreToldWithTheCounter) {
  screen.key(KEY_SPACE);
  expectNews("fila 1, columna 1: marcada\nQuedan: -1, (te has pasao)\n");
  screen.key(KEY_ESCAPE);
  screen.key('x');
  play(Minefield{}, 0);
}

}  // namespace
}  // namespace minas
