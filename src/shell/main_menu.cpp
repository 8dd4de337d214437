#include "shell/main_menu.h"

#include <iterator>

#include "platform/console/click_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/text/author_credit.h"

namespace minas {

namespace {

constexpr int OPTION_COLUMN = 26;

struct MenuOption {
  int row;
  std::string_view text;  // begins with its digit
};

// clang-format off
constexpr MenuOption OPTIONS[] = {
    {9, "1.- Introducir nuevo nombre"_cp}, {11, "2.- Ver mejores tiempos"_cp}, {13, "3.- Ayuda"_cp},
    {15, "4.- Jugar"_cp},                  {18, "0.- Salir"_cp},
};
// clang-format on

// The option that a pad's A or Start takes, marked once a pad has been
// used: until Up or Down move it, "4.- Jugar", so that A plays at once.
// Without a pad the menu is never drawn otherwise.
constexpr int PLAY_OPTION = 3;
constexpr int HIGHLIGHT_COLOR = TEXT_YELLOW;
constexpr std::string_view HIGHLIGHT_MARK = "►"_cp;

void drawOption(int index, bool highlighted) {
  TextScreen& s = textScreen();
  const int column = s.cursorColumn, row = s.cursorRow, color = s.color;
  const MenuOption& option = OPTIONS[index];
  // Put away, the mark leaves the blank that the cleared screen had there,
  // as the one beside it still has.
  const int blank = s.at(OPTION_COLUMN - 3, option.row).color;
  writeAt(OPTION_COLUMN - 2, option.row, highlighted ? HIGHLIGHT_COLOR : blank, highlighted ? HIGHLIGHT_MARK : " ");
  writeAt(OPTION_COLUMN, option.row, highlighted ? HIGHLIGHT_COLOR : TEXT_LIGHT_GREEN, option.text);
  setTextColor(color);
  gotoXY(column, row);
}

struct Highlight {
  bool shown = false;
  int option = PLAY_OPTION;
};

void showHighlight(Highlight& highlight) {
  if (highlight.shown) return;
  highlight.shown = true;
  drawOption(highlight.option, true);
}

void moveHighlight(Highlight& highlight, int step) {
  const int next = highlight.option + step;
  if (next < 0 || next >= static_cast<int>(std::size(OPTIONS))) return;
  drawOption(highlight.option, false);
  highlight.option = next;
  drawOption(next, true);
}

// The digit that a pad's button chooses, or 0; the first button that
// shows the highlight moves nothing, so that it is seen where it starts.
std::uint8_t padChoice(Highlight& highlight, const KeyOrClick& input) {
  if (input.pad == PadButton::A || input.pad == PadButton::START) {
    showHighlight(highlight);
    return static_cast<std::uint8_t>(OPTIONS[highlight.option].text[0]);
  }
  // A direction comes as two codes: the second moves.
  if (input.code == 0) return 0;
  if (!highlight.shown) {
    showHighlight(highlight);
  } else if (input.pad == PadButton::UP || input.pad == PadButton::DOWN) {
    moveHighlight(highlight, input.pad == PadButton::UP ? -1 : 1);
  }
  return 0;
}

// The digit of the option whose text was clicked, or 0 for none.
std::uint8_t optionClicked(const MouseEvent& click) {
  int column = 0, row = 0;
  if (!textCellAt(click, column, row)) return 0;
  for (const MenuOption& option : OPTIONS) {
    const int last = OPTION_COLUMN + static_cast<int>(option.text.size()) - 1;
    if (row == option.row && column >= OPTION_COLUMN && column <= last) {
      return static_cast<std::uint8_t>(option.text[0]);
    }
  }
  return 0;
}

}  // namespace

MenuChoice showMainMenu(const PlayerName& playerName, std::uint16_t mineCount) {
  clearScreen();
  describeScreen("Pantalla de minas: menú principal");
  writeAt(55, 1, TEXT_DARK_GREY, AUTHOR_CREDIT);
  writeAt(30, 4, TEXT_LIGHT_BLUE, "──────[ MENU ]──────"_cp);
  for (const MenuOption& option : OPTIONS) {
    writeAt(OPTION_COLUMN, option.row, TEXT_LIGHT_GREEN, option.text);
    offerOption(ScreenOption{option.row, OPTION_COLUMN, static_cast<int>(option.text.size())});
  }
  writeAt(26, 22, TEXT_WHITE, "Nombre actual: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);
  write(playerName.view());
  writeAt(26, 24, TEXT_WHITE, "Número de minas: "_cp);
  setTextColor(TEXT_LIGHT_CYAN);  // left in force: the help screen's title uses it
  writeInteger(mineCount);

  // Each code is judged alone: the 0 of an extended key is skipped and its
  // second code then counts like any other. A click on an option's text is
  // its digit, and so is a key of the number row whatever the layout types
  // with it: on a French keyboard the key marked 1 types "&".
  Highlight highlight;
  if (keyQueue().padUsed) showHighlight(highlight);
  for (;;) {
    const KeyOrClick input = readKeyOrClick();
    if (input.pad != PadButton::NONE) {
      if (const std::uint8_t digit = padChoice(highlight, input)) return static_cast<MenuChoice>(digit - '0');
      continue;
    }
    const std::uint8_t code = input.clicked ? optionClicked(input.click) : input.rowDigit ? input.rowDigit : input.code;
    if (code >= '0' && code <= '4') return static_cast<MenuChoice>(code - '0');
  }
}

}  // namespace minas
