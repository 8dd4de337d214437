#include "platform/screen/screen_narration.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/screen_calls.h"
#include "platform/screen/screen_description.h"
#include "platform/text/cp437.h"
#include "support/headless_test.h"

namespace minas {
namespace {

using ScreenNarrationTest = HeadlessTest;

// A row of text as it is told: frames and rules are no words, blanks fold,
// a wide gap parts columns.
TEST_F(ScreenNarrationTest, ARowIsToldAsItsWords) {
  struct Case {
    std::string_view row;  // CP437
    const char* told;      // "" for a row that says nothing
  } cases[] = {
      {"──────[ MENU ]──────"_cp, "[ MENU ]"},
      {"╔════╗ ║ hola ║"_cp, "hola"},
      {"~~~~~~~~~~~~~~~"_cp, ""},
      {"···"_cp, ""},
      {"a ~~ b -- c"_cp, "a ~~ b -- c"},
      {"Nombre:      Bombas:  Tiempo:"_cp, "Nombre:, Bombas: Tiempo:"},
      {"   ¡¡¡BOUMMM!!!   "_cp, "¡¡¡BOUMMM!!!"},
      {"Número de minas: 0"_cp, "Número de minas: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    clearScreen();
    describeScreen("Pantalla de prueba");
    writeAt(3, 5, 7, c.row);
    ScreenNarrator narrator;
    ASSERT_TRUE(narrator.tell(screenRecords(screenState().screen)));
    const std::string expected = std::string("Pantalla de prueba\n") + (*c.told ? std::string(c.told) + "\n" : "");
    EXPECT_EQ(narrator.words().news, expected);
    EXPECT_EQ(narrator.words().whole, expected);
  }
}

// Read aloud, a text screen is its lines as sentences: a row cut
// mid-sentence runs on into the next, with no stop between them.
TEST_F(ScreenNarrationTest, AScreenReadAloudIsItsLinesAsSentences) {
  clearScreen();
  describeScreen("Pantalla de prueba");
  writeAt(1, 2, 7, "Todavía no definimos un"_cp);
  writeAt(1, 3, 7, "nombre de jugador");
  writeAt(1, 5, 7, "Pulse una tecla");
  ScreenNarrator narrator;
  ASSERT_TRUE(narrator.tell(screenRecords(screenState().screen)));
  EXPECT_EQ(narrator.words().reading,
            "Pantalla de prueba. Todavía no definimos un nombre de jugador. Pulse una tecla.");
}

TEST_F(ScreenNarrationTest, TheSameScreenDrawnAgainIsANewScreenAndAChangedRowIsNews) {
  ScreenNarrator narrator;
  clearScreen();
  describeScreen("Pantalla de prueba");
  writeAt(1, 2, 7, "uno");
  writeAt(1, 3, 7, "dos");
  ASSERT_TRUE(narrator.tell(screenRecords(screenState().screen)));
  EXPECT_FALSE(narrator.tell(screenRecords(screenState().screen))) << "nothing changed";
  EXPECT_EQ(narrator.words().news, "");
  writeAt(1, 3, 7, "tres");
  ASSERT_TRUE(narrator.tell(screenRecords(screenState().screen)));
  EXPECT_EQ(narrator.words().news, "tres\n");
  describeScreen("Pantalla de prueba");
  ASSERT_TRUE(narrator.tell(screenRecords(screenState().screen)));
  EXPECT_EQ(narrator.words().news, "Pantalla de prueba\nuno\ntres\n");
}

}  // namespace
}  // namespace minas
