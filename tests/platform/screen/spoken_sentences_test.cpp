#include "platform/screen/spoken_sentences.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// A screen's rows break where the screen is full: heard, a sentence goes on
// across them, and a line that ends nothing is not run into the next.
TEST(SpokenSentencesTest, RowsJoinWhereASentenceGoesOnAndEndWhereItEnds) {
  struct Case {
    const char* lines;
    bool rows;
    const char* spoken;
  } cases[] = {
      {"si pulsamos ENTER (no definimos un\nnombre de jugador), permanece el que hubiera.\n", true,
       "si pulsamos ENTER (no definimos un nombre de jugador), permanece el que hubiera."},
      {"1.- Introducir nuevo nombre\n2.- Ver mejores tiempos\n", true,
       "1.- Introducir nuevo nombre. 2.- Ver mejores tiempos."},
      {"Nieves Ortulán, Eusebio,\nRebeca Lintoso, por aguantarme tanto;\na los sysops\n", true,
       "Nieves Ortulán, Eusebio, Rebeca Lintoso, por aguantarme tanto; a los sysops."},
      {"mejor\nño\n", true, "mejor ño."},
      {"¡Gracias!\nNO CARRIER...\n", true, "¡Gracias! NO CARRIER..."},
      {"Nombre:\nMinas:\n", true, "Nombre: Minas:"},
      {"Quedan: 2,\nfila 1\n", false, "Quedan: 2. fila 1."},
      {"se abren 5 casillas\nfila 1, columna 2: vacía\n", false, "se abren 5 casillas. fila 1, columna 2: vacía."},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(spokenSentences(c.lines, c.rows), c.spoken);
  }
}

}  // namespace
}  // namespace minas
