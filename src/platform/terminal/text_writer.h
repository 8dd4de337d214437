// The text screen as terminal text: each CP437 byte as its Unicode
// character in UTF-8, the PC colours as SGR colours, the cursor at its cell
// with its shape. The writer remembers what the terminal shows, so a
// present sends only the cells that differ from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dirty_regions.h"
#include "platform/text_screen.h"

namespace minas {

// What the terminal shows now, as far as the writer sent it. `known` false
// (at the start, after a resize or a return from suspension) makes the next
// write clear the terminal and send every cell.
struct TerminalText {
  TextCell cells[TEXT_ROWS][TEXT_COLUMNS];
  bool known = false;
  int attribute = -1;  // the SGR state sent last, -1 unknown
  int column = -1;     // the terminal's cursor (0-based), -1 unknown
  int row = -1;
  int cursorShape = -1;  // the DECSCUSR sent last, -1 none yet
  int cursorShown = -1;  // 1 shown, 0 hidden, -1 unknown
};

// Attribute byte of a cell: foreground in bits 0 to 3, background in bits
// 4 to 6, blink in bit 7, as on the PC.
inline constexpr std::uint8_t TEXT_BLINK = 0x80;

// Appends to `out` what turns the terminal from `shown` into `screen`
// within `regions` (cells, 0-based), and the cursor; updates `shown`. Only
// the first `rows` rows are written: a terminal of 24 rows shows rows 1 to
// 24 of the 25.
void writeTextScreen(const TextScreen& screen, const DirtyRegions& regions, int rows, TerminalText& shown,
                     std::string& out);

// The SGR parameters of an attribute: "97;40", "31;44;5".
void appendSgrColors(std::uint8_t attribute, std::string& out);

// What a program sends when it takes the terminal for itself (the
// alternate screen, no autowrap, SGR mouse reports of every move), and what
// gives it back as it was.
inline constexpr char TERMINAL_TAKE[] = "\x1b[?1049h\x1b[?7l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
inline constexpr char TERMINAL_RESTORE[] =
    "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

}  // namespace minas
