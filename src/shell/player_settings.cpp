#include "shell/player_settings.h"

#include "board/minefield.h"
#include "platform/console/line_editor.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/text/author_credit.h"

namespace minas {

namespace {

constexpr int NAME_COLUMN = 33;
constexpr int NAME_ROW = 14;
constexpr int COUNT_COLUMN = 32;
constexpr int COUNT_ROW = 17;
constexpr int ENTRY_COLOR = TEXT_LIGHT_BLUE;
// Blanks the count field and whatever a refused entry left after it.
constexpr std::string_view COUNT_FIELD_BLANK = "           ";
static_assert(COUNT_FIELD_BLANK.size() == 11);
// A won game's mines go into its record, whose limit is the file's.
static_assert(MAX_MINES <= MAX_RECORDED_MINES, "every mine count the board takes can be recorded");

void drawForm() {
  clearScreen();
  describeScreen("Pantalla de minas: nombre y número de minas");
  writeAt(55, 1, TEXT_DARK_GREY, AUTHOR_CREDIT);
  writeAt(5, 8, TEXT_WHITE, "Escriba su nombre. Tiene 15 caracteres. Si se pasa, serán truncados!!!"_cp);
  writeAt(25, NAME_ROW, TEXT_LIGHT_RED, "Nombre:"_cp);
  writeAt(NAME_COLUMN, NAME_ROW + 1, TEXT_LIGHT_GREEN, "~~~~~~~~~~~~~~~"_cp);
  writeAt(25, COUNT_ROW, TEXT_LIGHT_RED, "Minas: "_cp);
  writeAt(COUNT_COLUMN, COUNT_ROW + 1, TEXT_LIGHT_GREEN, "~~~"_cp);
}

// Whatever is read is kept in 16 bits, so -1 arrives as 65535 and is refused
// like any count above the board's capacity. Text that is no number at all
// is refused the same way.
std::uint16_t readMineCount() {
  for (;;) {
    writeAt(COUNT_COLUMN, COUNT_ROW, ENTRY_COLOR, COUNT_FIELD_BLANK);
    gotoXY(COUNT_COLUMN, COUNT_ROW);
    std::int32_t value = 0;
    if (!readInteger(value)) continue;
    const auto count = static_cast<std::uint16_t>(value);
    if (count <= MAX_MINES) return count;
  }
}

}  // namespace

void enterPlayerSettings(PlayerName& playerName, std::uint16_t& mineCount) {
  drawForm();
  setTextColor(ENTRY_COLOR);
  gotoXY(NAME_COLUMN, NAME_ROW);
  const LineText typed = readLine();  // taken only once the count is accepted

  mineCount = readMineCount();
  flushMouse();  // the form is typed only: a click on it is no command for the menu

  if (typed.length == 0) return;
  playerName.assign(typed.view());  // a longer line keeps its first characters
  while (playerName.length < PLAYER_NAME_LENGTH) playerName.append(' ');
}

}  // namespace minas
