// The game in the terminal it was started from: text screens as terminal
// text, the board as sixel or kitty graphics where the terminal says it
// has them, else as text; keys and the mouse from the terminal's input.
#pragma once

#include <memory>

#include "platform/present/display.h"

namespace minas {

// True when standard input and output are both a terminal.
bool onTerminal();

// Takes the terminal (platform/terminal/terminal_session.h) and asks it
// what it can show: the terminal's back end, for the presenter to show the
// game through. When standard input and output are not a terminal, says
// so on stderr and returns nullptr.
std::unique_ptr<DisplayBackEnd> openTerminalDisplay();

// False for a terminal whose description (TERM=dumb) cannot put the cursor
// at a cell: the game plays there in plain lines of text
// (platform/plain/plain_display.h).
bool terminalPlacesCursor();

// The display for a terminal that cannot put the cursor at a cell: none,
// with the reason on stderr.
std::unique_ptr<DisplayBackEnd> openTerminalWithoutCursorAddressing(const char* term);

}  // namespace minas
