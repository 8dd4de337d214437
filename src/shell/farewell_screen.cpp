/*
 * Draws the leaving screen from a table of coloured rows, then adds a line of dots and a closing
 * line with timed pauses. The texts are compile-time constants, many with their widths fixed by
 * static_assert, and FAREWELL_ROWS joins them into rows that showFarewell walks once from top to
 * bottom. Drawing waits for no input; waitAfterFarewell is a separate step, to be called
 * afterwards while the display is still set.
 */
#include "shell/farewell_screen.h"

#include <iterator>

#include "platform/console/click_reading.h"
#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/text/author_credit.h"
#include "platform/text/cp437.h"
#include "shell/text_page.h"

namespace minas {

namespace {

constexpr int HEADING_COLOR = TEXT_WHITE;
constexpr int LABEL_COLOR = TEXT_LIGHT_CYAN;
constexpr int CREDIT_COLOR = TEXT_YELLOW;
constexpr int TEXT_COLOR = TEXT_LIGHT_GREY;

constexpr std::string_view ADDRESS = "d.velmin@tornel.example"_cp;
constexpr std::string_view ADDRESS_GAP = "    "_cp;
// The 1 is the full stop after the credit. With the 17 characters of the label in front, the row
// is 70 columns wide.
static_assert(AUTHOR_CREDIT.size() + 1 + ADDRESS_GAP.size() + ADDRESS.size() == 53);

constexpr std::string_view FIRST_GREETING = "mis amigos de siempre: Ximo Barrandel, Nieves Ortulán, Eusebio,"_cp;
// The label in front takes 12 columns, so this line ends at column 75, the same right edge as the
// indented lines below it (5 + 70).
static_assert(FIRST_GREETING.size() == 63 && FIRST_GREETING.back() == ',');

constexpr std::string_view GREETING_INDENT = "     "_cp;
constexpr std::string_view GREETINGS[] = {
    "Rebeca Lintoso, Anselmo Garrubia, Maite Zorondo, por aguantarme tanto;"_cp,
    "a los sysops y usuarios de las BBS Trastienda Binaria, El Desván Azul,"_cp,
    "Nodo Zarzamora y La Bodega del Byte, por tantas noches junto al módem;"_cp,
    "a mis compañeros de clase, que padecieron las primeras versiones: Ana,"_cp,
    "Paco Melendre, Iria Castrovil, Quique Ranzel, Lola Tempra y Dani Orue;"_cp,
    "a los colegas con los que charlo por la red: Zurdo, Pixelina, Calamar,"_cp,
    "Lumbre y Topo Gris, por sus trucos, sus ideas y sus consejos certeros;"_cp,
    "a quienes me prestaron libros, disquetes y tiempo cuando los necesité;"_cp,
    "y a ti, que has tenido la paciencia de probar este programa. ¡Gracias!"_cp,
};
static_assert(std::size(GREETINGS) == 9);

// Sizes count converted characters, one byte each, so an accented letter takes one column like any
// other. A line of another width stops the build.
constexpr bool greetingsAreSeventyWide() {
  for (std::string_view line : GREETINGS) {
    if (line.size() != 70) return false;
  }
  return true;
}
static_assert(greetingsAreSeventyWide());

constexpr std::string_view FRIENDS = "Lía Vitral y Pau Grindel."_cp;
constexpr std::string_view FRIENDS_GAP = "        "_cp;
static_assert(FRIENDS.size() + FRIENDS_GAP.size() == 33);
constexpr std::string_view SPECIAL_FRIEND = "Chispitas."_cp;
static_assert(SPECIAL_FRIEND.size() == 10);

constexpr std::string_view TESTER = "Canijo_77"_cp;
constexpr std::string_view TESTER_GAP = "      "_cp;
static_assert(TESTER.size() == 9);

constexpr std::string_view REMARK = "Este juego nació como una práctica de clase y fue creciendo hasta lo que ves."_cp;
static_assert(REMARK.size() == 77);

// Index 0 lands on row 4, right below the first greeting on row 3, and index 8 on row 12.
constexpr PageRow greetingRow(int index) {
  return {4 + index, 0, {{TEXT_COLOR, GREETING_INDENT}, {TEXT_COLOR, GREETINGS[index]}}};
}

// clang-format off
constexpr PageRow FAREWELL_ROWS[] = {
    {1, 0,
     {{HEADING_COLOR, "Programado por:  "_cp},
      {CREDIT_COLOR, AUTHOR_CREDIT},
      {CREDIT_COLOR, "."_cp},
      {CREDIT_COLOR, ADDRESS_GAP},
      {CREDIT_COLOR, ADDRESS}}},
    {3, 0, {{LABEL_COLOR, "Saludos a:  "_cp}, {TEXT_COLOR, FIRST_GREETING}}},
    greetingRow(0),
    greetingRow(1),
    greetingRow(2),
    greetingRow(3),
    greetingRow(4),
    greetingRow(5),
    greetingRow(6),
    greetingRow(7),
    greetingRow(8),
    {14, 0,
     {{LABEL_COLOR, "Greetings:  "_cp},
      {TEXT_COLOR, FRIENDS},
      {TEXT_COLOR, FRIENDS_GAP},
      {LABEL_COLOR, "Special Greetings:  "_cp},
      {TEXT_COLOR, SPECIAL_FRIEND}}},
    {16, 0,
     {{LABEL_COLOR, "ßeta-Tester, ßeta-Protester, ßeta-Detester:  "_cp},
      {TEXT_COLOR, TESTER},
      {TEXT_COLOR, TESTER_GAP},
      {TEXT_COLOR, "}:P"_cp}}},
    {19, 0, {{TEXT_COLOR, REMARK}}},
};
// clang-format on

static_assert(rowsFitTheScreen(FAREWELL_ROWS));

constexpr int LAST_TEXT_ROW = 20;  // empty; its line end leads to the dots

constexpr int DOT_COLOR = TEXT_DARK_GREY;
constexpr char DOT = "·"_cp[0];
constexpr int DOT_PAUSE_MS = 25;

constexpr int CLOSING_COLOR = TEXT_LIGHT_GREY;
constexpr std::string_view CLOSING = "NO CARRIER...    };)"_cp;
constexpr int LETTER_PAUSE_MS = 40;

}  // namespace

void showFarewell() {
  clearScreen();
  describeScreen("Pantalla de minas: despedida");
  const PageRow* next = FAREWELL_ROWS;
  for (int row = 1; row <= LAST_TEXT_ROW; ++row) {
    // The end test comes first, so the pointer is not read past the table. It advances only on a
    // match, so the rows must ascend without repeats: one out of order would hold back every row
    // after it.
    if (next != std::end(FAREWELL_ROWS) && next->row == row) writeSegments(*next++);
    writeLine();
  }

  // The dots fill the whole row, so the last one moves the cursor on to the
  // start of the next row, where the closing line goes.
  setTextColor(DOT_COLOR);
  for (int column = 1; column <= TEXT_COLUMNS; ++column) {
    delay(DOT_PAUSE_MS);
    writeChar(DOT);
  }

  setTextColor(CLOSING_COLOR);
  for (char c : CLOSING) {
    writeChar(c);
    // Blanks cost no pause, so the gap before the last three characters passes at once.
    if (c != ' ') delay(LETTER_PAUSE_MS);
  }
  writeLine();
  writeLine();
}

void waitAfterFarewell() {
  // Both queues are emptied because the read below takes either kind of input: an old click would
  // end the wait just as an old key would.
  flushKeys();
  flushMouse();
  readKeyOrClick();
}

}  // namespace minas
