// The text screen as terminal text: each CP437 byte as its Unicode
// character, the PC's 16 colours as the terminal's 16, the cursor at its
// cell with its shape, so the terminal blinks it and no byte is sent for
// a blink.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen/dirty_regions.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_canvas.h"

namespace minas {

// Attribute byte of a cell: foreground in bits 0 to 3, background in bits
// 4 to 6, blink in bit 7, as on the PC.
inline constexpr std::uint8_t TEXT_BLINK = 0x80;

// The terminal's colour for PC text colour 0 to 15.
std::uint32_t terminalTextColor(int pcColor);

// Appends the rows down to the cursor's, each in its colours across the
// 80 columns and ended by a line end, in the character set and colours of
// `canvas`: the screen left behind on the terminal's own screen, where the
// terminal goes on writing after it.
void writeRowsBehind(const TextScreen& screen, const TerminalCanvas& canvas, std::string& out);

// The first text row (0-based) that a terminal of `rows` rows shows: the
// rows from the top, moved down as far as the cursor needs to stay in view.
int viewTop(const TextScreen& screen, int rows);

// Puts the cells of `changed` (all when `changed.whole`) and the cursor on
// the canvas, whose row 0 shows text row viewTop(screen, canvas.rows);
// returns the regions to write, all of them when the view moved.
DirtyRegions drawTextScreen(const TextScreen& screen, const DirtyRegions& changed, TerminalCanvas& canvas);

}  // namespace minas
