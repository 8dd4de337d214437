/*
 * Compares the help page with a table of its rows, character by character and colour by colour,
 * then checks what ends it. Each test scripts or queues an event before calling showHelp, because
 * the call returns only once something ends the page. Afterwards the script and the key queue show
 * how much of that input was used up.
 */
#include "shell/help_screen.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/text_colors.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class HelpScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setTextColor(TEXT_LIGHT_CYAN);  // as the main menu leaves it
  }
};

// A row of the page as the player reads it from column 1, in one colour but
// for the words that stand out.
struct Highlight {
  std::string_view text;
  int color;
};

// Highlights override the row's colour for their own characters, including a trailing space where
// the text has one.
struct ExpectedRow {
  int row;
  std::string_view text;
  int color;
  std::vector<Highlight> highlights;
};

// Rows must stay in ascending order: the test walks this table once, beside the screen's rows, and
// expects every row not listed to be blank.
const ExpectedRow PAGE[] = {
    {3, "                   Vortimenta en TORNEL, por Dorcas Velmin"_cp, TEXT_LIGHT_CYAN, {}},
    {8, "            La flecha se mueve con los CURSORES."_cp, TEXT_WHITE, {{"CURSORES", TEXT_YELLOW}}},
    {10,
     "            La tecla ESPACIO marca o desmarca la casilla como CON MINA."_cp,
     TEXT_WHITE,
     {{"ESPACIO ", TEXT_YELLOW}, {"CON MINA", TEXT_LIGHT_MAGENTA}}},
    {12,
     "            El ENTER destapa la casilla (si no estaba como CON MINA)."_cp,
     TEXT_WHITE,
     {{"ENTER ", TEXT_YELLOW}, {"CON MINA", TEXT_LIGHT_MAGENTA}}},
    {14,
     "            El ESCAPE termina la partida explotando todas las minas."_cp,
     TEXT_WHITE,
     {{"ESCAPE ", TEXT_YELLOW}}},
    {17,
     "          Al cambiar el nombre (opción 1), si pulsamos ENTER (no definimos un"_cp,
     TEXT_WHITE,
     {{"ENTER", TEXT_YELLOW}}},
    {18, "            nombre de jugador), permanece el que hubiera."_cp, TEXT_WHITE, {}},
    {20,
     "          Las puntuaciones se almacenan en el fichero MINAS.DAT así que mejor"_cp,
     TEXT_WHITE,
     {{"MINAS.DAT ", TEXT_LIGHT_RED}}},
    {21, "            no lo borres si quieres conservar los records...  XD"_cp, TEXT_WHITE, {}},
};

TEST_F(HelpScreenTest, ShowsThePageAsThePlayerReadsIt) {
  gotoXY(1, 25);
  write("left over from the menu");
  // Scripted beforehand so that showHelp has a key to return on.
  screen.key('x');
  showHelp();

  const ExpectedRow* next = PAGE;
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    SCOPED_TRACE(row);
    const bool written = next != std::end(PAGE) && next->row == row;
    std::string text = written ? std::string(next->text) : std::string();
    // Padded to the full width, so leftovers to the right of a text fail as well, and an unlisted
    // row must be all blanks. That includes row 25, written on above.
    text.resize(TEXT_COLUMNS, ' ');
    EXPECT_EQ(rowString(row), text);
    if (!written) continue;

    std::vector<int> colors(next->text.size(), next->color);
    for (const Highlight& h : next->highlights) {
      // Finds the first occurrence only, so a highlighted word that appears twice in a row would
      // need a longer text to pick the second. Found at position 39, CURSORES recolours columns 40
      // to 47.
      const std::size_t at = next->text.find(h.text);
      // Stops the test before a missing word could make the fill below run outside the vector.
      ASSERT_NE(at, std::string_view::npos) << h.text;
      std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(at), h.text.size(), h.color);
    }
    // Colours are checked under the text only, not under the blanks that pad the row.
    for (std::size_t i = 0; i < colors.size(); ++i) {
      EXPECT_EQ(colorAt(static_cast<int>(i) + 1, row), colors[i]) << "column " << i + 1;
    }
    ++next;
  }
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 23);
}

TEST_F(HelpScreenTest, AnyKeyEndsThePage) {
  const std::uint8_t keys[] = {'x', '3', KEY_ENTER, KEY_ESCAPE, KEY_SPACE};
  for (std::uint8_t key : keys) {
    SCOPED_TRACE(int(key));
    screen.key(key);
    // Each pass scripts a single key, so the page has to end on that one.
    ASSERT_NO_THROW(showHelp());
    EXPECT_TRUE(screen.scriptEmpty());
    EXPECT_TRUE(keyQueue().empty());
  }
}

TEST_F(HelpScreenTest, AnExtendedKeyLeavesItsSecondCodeForTheMenu) {
  // Queues two codes, a zero and the scan code. The page reads just the first, and it accepts a
  // key that was already waiting when it opened.
  keyQueue().pushExtended(SCAN_DOWN);
  showHelp();
  ASSERT_EQ(keyQueue().size(), 1);
  EXPECT_EQ(readKey(), SCAN_DOWN);

  // The same when the key arrives while the page waits.
  screen.extendedKey(SCAN_UP);
  showHelp();
  EXPECT_EQ(readKey(), SCAN_UP);
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(HelpScreenTest, AClickEndsThePageButAMoveDoesNot) {
  bool shown = false;
  // Runs after the move is delivered and before the click, so the page's text on the screen shows
  // that the move did not end it.
  screen.mouseMove(100, 100).then([&] { shown = rowString(8).find("CURSORES") != std::string::npos; });
  screen.mousePress(MouseButton::LEFT, 100, 100);
  showHelp();
  EXPECT_TRUE(shown) << "still waiting after the move";
  EXPECT_TRUE(screen.scriptEmpty());
  // The click is not turned into a key that the menu would read next.
  EXPECT_TRUE(keyQueue().empty());
}

}  // namespace
}  // namespace minas
