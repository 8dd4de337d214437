// The text screens told in words: a new screen whole, its rows as text
// without frames or rules; while a line is typed, the prompt once and not
// the echo of every key.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/screen_calls.h"
#include "platform/screen/awaited_text.h"
#include "shell/main_menu.h"
#include "shell/player_settings.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class TextNarrationTest : public HeadlessTest {
 protected:
  // The news of every telling from the `first`-th on.
  std::string newsFrom(std::size_t first) const {
    // A test notes told().size() at some moment and passes it here later, so the result is what
    // was told in between. When nothing new came, the loop runs zero times and the empty string
    // proves the silence.
    std::string all;
    for (std::size_t i = first; i < screen.told().size(); ++i) all += screen.told()[i].news;
    return all;
  }
};

TEST_F(TextNarrationTest, TheMenuIsToldWholeWithItsOptionsAndTheCurrentValues) {
  PlayerName name;
  name.assign(DEFAULT_PLAYER_NAME);
  screen.then([this] {
    ASSERT_EQ(screen.told().size(), 1u);
    EXPECT_EQ(screen.told()[0].news,
              "Pantalla de minas: menú principal\n"
              "Dorcas Velmin, \"Tarumbos\"\n"
              "[ MENU ]\n"
              "1.- Introducir nuevo nombre\n"
              "2.- Ver mejores tiempos\n"
              "3.- Ayuda\n"
              "4.- Jugar\n"
              "0.- Salir\n"
              "Nombre actual: Anónimo\n"
              "Número de minas: 7\n");
    // With no earlier telling to compare with, the news of the first one is the whole screen.
    EXPECT_EQ(screen.told()[0].whole, screen.told()[0].news);
    EXPECT_EQ(screen.told()[0].label, "Pantalla de minas: menú principal");
  });
  // The x is no option, so the menu goes on waiting and the 2 is what makes it return.
  screen.keys("x2");
  EXPECT_EQ(showMainMenu(name, 7), MENU_BEST_TIMES);
  EXPECT_EQ(screen.told().size(), 1u) << "an ignored key changes nothing to tell";
}

TEST_F(TextNarrationTest, TypingIsNotEchoedButTheLineTypedAndEachPromptAre) {
  PlayerName name;
  std::uint16_t mines = 0;
  std::size_t atName = 0;
  screen.then([&] {
    // Taken after the form has been told, so that later calls of newsFrom leave the form out.
    atName = screen.told().size();
    const ScreenWords& w = screen.told().back();
    EXPECT_EQ(w.prompt, "Nombre:");
    EXPECT_EQ(w.awaited, AwaitedText::WORDS);
    // The rows of tildes under the two fields are missing here: a rule has no words to tell.
    EXPECT_NE(w.news.find("\nEscriba su nombre. Tiene 15 caracteres. Si se pasa, serán truncados!!!\nNombre:\nMinas:\n"
                          "Escriba el texto: Nombre:\n"),
              std::string::npos)
        << w.news;
  });
  screen.keys("Ana");
  screen.then([&] { EXPECT_EQ(newsFrom(atName), "") << "the echo of the keys typed"; });
  screen.keys("\r");
  screen.then([&] {
    EXPECT_EQ(newsFrom(atName), "Nombre: Ana\nEscriba un número: Minas:\n");
    // The whole text keeps the row of the mines as well, still without a value, while the news has
    // only what Enter brought.
    EXPECT_EQ(screen.told().back().whole.find("Nombre: Ana\nMinas:\n") != std::string::npos, true);
    atName = screen.told().size();
  });
  // The board takes at most 769 mines, so 9999 is refused; the news then repeats the question
  // without the refused number.
  screen.keys("9999\r");
  screen.then([&] { EXPECT_EQ(newsFrom(atName), "Escriba un número: Minas:\n") << "a refused count asks again"; });
  screen.keys("12\r");
  enterPlayerSettings(name, mines);
  EXPECT_EQ(mines, 12);
}

}  // namespace
}  // namespace minas
