// What the terminal is to show, as cells of characters and colours, and
// the writer that sends it: it remembers what the terminal shows, so a
// present sends only the cells that differ, and the cursor at its cell
// with its shape. The text screen and the text board both draw on it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen/dirty_regions.h"

namespace minas {

inline constexpr int CANVAS_COLUMNS = 80;
inline constexpr int CANVAS_ROWS = 25;

// A colour as the terminal is told it: one of its 16 (0 to 7, and 8 to 15
// for the bright set, in the terminal's order, red before blue), one of
// its 256, or red, green and blue.
constexpr std::uint32_t ansiColor(int n) { return static_cast<std::uint32_t>(n); }
constexpr std::uint32_t indexedColor(int n) { return 0x100u | static_cast<std::uint32_t>(n); }
constexpr std::uint32_t trueColor(std::uint32_t rgb) { return 0x1000000u | rgb; }

inline constexpr std::uint8_t CELL_BLINK = 1;
inline constexpr std::uint8_t CELL_REVERSE = 2;

struct TerminalCell {
  char32_t ch = U' ';
  std::uint32_t foreground = ansiColor(7);
  std::uint32_t background = ansiColor(0);
  std::uint8_t flags = 0;

  bool operator==(const TerminalCell&) const = default;
};

enum class CursorShape : std::uint8_t { HIDDEN, UNDERLINE, BLOCK };

struct TerminalCharset;

struct TerminalCanvas {
  TerminalCell cells[CANVAS_ROWS][CANVAS_COLUMNS];
  int rows = CANVAS_ROWS;               // the rows the terminal shows of it
  int cursorColumn = 0, cursorRow = 0;  // 0-based
  CursorShape cursor = CursorShape::HIDDEN;
  // The terminal cell (0-based) of canvas cell (0, 0): the canvas centred
  // in a larger terminal.
  int originColumn = 0, originRow = 0;
  int textTop = 0;                           // the text screen's row (0-based) on canvas row 0
  const TerminalCharset* charset = nullptr;  // nullptr: UTF-8
  // False for a terminal without colours: only attributes are sent, and
  // everything shows in the terminal's own two.
  bool colors = true;
};

// What the terminal shows now, as far as the writer sent it. `known` false
// (at the start, after a resize or a return from suspension) makes the next
// write clear the terminal and send every cell.
struct ShownCanvas {
  TerminalCell cells[CANVAS_ROWS][CANVAS_COLUMNS];
  bool known = false;
  bool penKnown = false;
  TerminalCell pen;  // the SGR state sent last
  int column = -1;   // the terminal's cursor (0-based), -1 unknown
  int row = -1;
  int cursorShape = -1;  // the DECSCUSR sent last, -1 none yet
  int cursorShown = -1;  // 1 shown, 0 hidden, -1 unknown
};

// Appends `c` in `charset` (nullptr: UTF-8).
void appendShown(const TerminalCharset* charset, char32_t c, std::string& out);
// Appends the SGR that sets the colours (with `colors`) and attributes of
// `cell`.
void appendPen(const TerminalCell& cell, bool colors, std::string& out);

// Appends to `out` what turns the terminal from `shown` into `canvas`
// within `regions` (cells, 0-based; all of them when `regions.whole`),
// and the cursor; updates `shown`.
void writeCanvas(const TerminalCanvas& canvas, const DirtyRegions& regions, ShownCanvas& shown, std::string& out);

// What a program sends when it takes the terminal for itself (the
// alternate screen, no autowrap, SGR mouse reports of every move), and what
// gives it back as it was.
// A terminal without an alternate screen or a mouse (as its description
// says) gets those parts left out. The giving back clears the screen, in
// the pen just reset, before it leaves the alternate screen: where there is
// none, or the terminal ignores it (GNU screen's default), the game's
// screen would otherwise stay under the shell's prompt.
inline constexpr char TAKE_ALTERNATE_SCREEN[] = "\x1b[?1049h";
inline constexpr char TAKE_NO_WRAP[] = "\x1b[?7l";
inline constexpr char TAKE_MOUSE[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
inline constexpr char RESTORE_MOUSE[] = "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1000l";
inline constexpr char RESTORE_PEN[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h";
inline constexpr char RESTORE_CLEAR[] = "\x1b[H\x1b[2J";
inline constexpr char RESTORE_ALTERNATE_SCREEN[] = "\x1b[?1049l";
inline constexpr char TERMINAL_TAKE[] = "\x1b[?1049h\x1b[?7l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
inline constexpr char TERMINAL_RESTORE[] =
    "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[H\x1b[2J\x1b[?1049l";

}  // namespace minas
