#include "shell/help_screen.h"

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class HelpScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setTextColor(11);  // as the main menu leaves it
  }
};

struct Segment {
  int color;
  std::string_view text;
};

struct PageRow {
  int row;
  int indent;
  std::vector<Segment> segments;
};

const PageRow PAGE[] = {
    {8, 12, {{15, "La flecha se mueve con los "_cp}, {14, "CURSORES"_cp}, {15, "."_cp}}},
    {10, 12,
     {{15, "La tecla "_cp},
      {14, "ESPACIO "_cp},
      {15, "marca o desmarca la casilla como "_cp},
      {13, "CON MINA"_cp},
      {15, "."_cp}}},
    {12, 12,
     {{15, "El "_cp},
      {14, "ENTER "_cp},
      {15, "destapa la casilla (si no estaba como "_cp},
      {13, "CON MINA"_cp},
      {15, ")."_cp}}},
    {14, 12, {{15, "El "_cp}, {14, "ESCAPE "_cp}, {15, "termina la partida explotando todas las minas."_cp}}},
    {17, 10, {{15, "Al cambiar el nombre (opción 1), si pulsamos "_cp}, {14, "ENTER"_cp}, {15, " (no definimos un"_cp}}},
    {18, 12, {{15, "nombre de jugador), permanece el que hubiera."_cp}}},
    {20, 10, {{15, "Las puntuaciones se almacenan en el fichero "_cp}, {12, "MINAS.DAT "_cp}, {15, "así que mejor"_cp}}},
    {21, 12, {{15, "no lo borres si quieres conservar los records...  XD"_cp}}},
};

TEST_F(HelpScreenTest, DrawsEveryRowSegmentBySegmentInItsColour) {
  gotoXY(1, 25);
  write("left over from the menu");
  screen.key('x');
  showHelp();

  std::string expectedRows[TEXT_ROWS + 1];
  for (std::string& r : expectedRows) r.assign(TEXT_COLUMNS, ' ');
  expectedRows[3].replace(19, 39, "Vortimenta en TORNEL, por Dorcas Velmin");
  expectText(1, 3, std::string(19, ' '), 11);
  expectText(20, 3, "Vortimenta en TORNEL, por Dorcas Velmin", 11);

  for (const PageRow& r : PAGE) {
    SCOPED_TRACE(r.row);
    // The indent takes the colour of the row's first segment.
    expectText(1, r.row, std::string(r.indent, ' '), r.segments.front().color);
    int column = r.indent + 1;
    for (const Segment& s : r.segments) {
      expectText(column, r.row, s.text, s.color);
      expectedRows[r.row].replace(column - 1, s.text.size(), s.text);
      column += static_cast<int>(s.text.size());
    }
    EXPECT_LT(column - 1, TEXT_COLUMNS) << "the row does not reach column 80";
  }
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    EXPECT_EQ(rowString(row), expectedRows[row]) << "row " << row;
  }
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 23);
}

TEST_F(HelpScreenTest, AnyKeyEndsThePage) {
  const std::uint8_t keys[] = {'x', '3', KEY_ENTER, KEY_ESCAPE, KEY_SPACE};
  for (std::uint8_t key : keys) {
    SCOPED_TRACE(int(key));
    screen.key(key);
    ASSERT_NO_THROW(showHelp());
    EXPECT_TRUE(screen.scriptEmpty());
    EXPECT_TRUE(keyQueue().empty());
  }
}

TEST_F(HelpScreenTest, AnExtendedKeyLeavesItsSecondCodeForTheMenu) {
  keyQueue().pushExtended(SCAN_DOWN);
  showHelp();
  ASSERT_EQ(keyQueue().count, 1);
  EXPECT_EQ(readKey(), SCAN_DOWN);

  // The same when the key arrives while the page waits.
  screen.extendedKey(SCAN_UP);
  showHelp();
  EXPECT_EQ(readKey(), SCAN_UP);
  EXPECT_TRUE(screen.scriptEmpty());
}

}  // namespace
}  // namespace minas
