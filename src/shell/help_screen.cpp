/*
 * Draws the help page and holds it until a key or a click. showHelp goes down the screen row by
 * row, writing the title at its fixed row and the next entry of HELP_ROWS where the row number
 * matches; other rows are just ended, which leaves them blank. The table's segments carry their
 * own colours, but the title takes the one in force on entry, so the caller decides it.
 */
#include "shell/help_screen.h"

#include <iterator>

#include "platform/console/click_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"
#include "shell/text_page.h"

namespace minas {

namespace {

constexpr int TITLE_ROW = 3;
constexpr int TITLE_WIDTH = 58;  // right-aligned: ends at column 58
constexpr std::string_view TITLE = "Vortimenta en TORNEL, por Dorcas Velmin"_cp;
// 39 characters right-aligned in a width of 58 leave 19 blanks in front, so the title starts at
// column 20.
static_assert(TITLE.size() == 39);

constexpr int LAST_ROW = 22;  // empty, so the cursor rests at (1, 23)

constexpr int TEXT_COLOR = TEXT_WHITE;
constexpr int KEY_COLOR = TEXT_YELLOW;          // the keys to press
constexpr int MARK_COLOR = TEXT_LIGHT_MAGENTA;  // the marked state of a cell
constexpr int FILE_COLOR = TEXT_LIGHT_RED;      // the results file

// clang-format off
constexpr PageRow HELP_ROWS[] = {
    {8, 12, {{TEXT_COLOR, "La flecha se mueve con los "_cp}, {KEY_COLOR, "CURSORES"_cp}, {TEXT_COLOR, "."_cp}}},
    {10, 12,
     {{TEXT_COLOR, "La tecla "_cp},
      {KEY_COLOR, "ESPACIO "_cp},
      {TEXT_COLOR, "marca o desmarca la casilla como "_cp},
      {MARK_COLOR, "CON MINA"_cp},
      {TEXT_COLOR, "."_cp}}},
    {12, 12,
     {{TEXT_COLOR, "El "_cp},
      {KEY_COLOR, "ENTER "_cp},
      {TEXT_COLOR, "destapa la casilla (si no estaba como "_cp},
      {MARK_COLOR, "CON MINA"_cp},
      {TEXT_COLOR, ")."_cp}}},
    {14, 12, {{TEXT_COLOR, "El "_cp}, {KEY_COLOR, "ESCAPE "_cp}, {TEXT_COLOR, "termina la partida explotando todas las minas."_cp}}},
    {17, 10,
     {{TEXT_COLOR, "Al cambiar el nombre (opción 1), si pulsamos "_cp}, {KEY_COLOR, "ENTER"_cp}, {TEXT_COLOR, " (no definimos un"_cp}}},
    {18, 12, {{TEXT_COLOR, "nombre de jugador), permanece el que hubiera."_cp}}},
    {20, 10,
     {{TEXT_COLOR, "Las puntuaciones se almacenan en el fichero "_cp}, {FILE_COLOR, "MINAS.DAT "_cp}, {TEXT_COLOR, "así que mejor"_cp}}},
    {21, 12, {{TEXT_COLOR, "no lo borres si quieres conservar los records...  XD"_cp}}},
};
// clang-format on

static_assert(rowsFitTheScreen(HELP_ROWS));

}  // namespace

void showHelp() {
  clearScreen();
  describeScreen("Pantalla de minas: ayuda");
  const PageRow* next = HELP_ROWS;
  const PageRow* const end = std::end(HELP_ROWS);
  for (int row = 1; row <= LAST_ROW; ++row) {
    if (row == TITLE_ROW) {
      // Must come before the first writeSegments, whose segments bring their own colours: a table
      // row above the title would change the title's colour.
      write(TITLE, TITLE_WIDTH);  // in the colour the menu left
    } else if (next != end && next->row == row) {
      // The pointer moves only on a match, so the entries must be in ascending row order. An entry
      // placed at TITLE_ROW would never be drawn, since the title's branch is taken first, and
      // would block all the entries after it.
      writeSegments(*next++);
    }
    writeLine();
  }
  readKeyOrClick();  // a click will do as well
}

}  // namespace minas
