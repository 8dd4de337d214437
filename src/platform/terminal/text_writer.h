// The text screen as terminal text: each CP437 byte as its Unicode
// character, the PC's 16 colours as the terminal's 16, the cursor at its
// cell with its shape, so the terminal blinks it and no byte is sent for
// a blink.
#pragma once

#include <cstdint>

#include "platform/dirty_regions.h"
#include "platform/terminal/terminal_canvas.h"
#include "platform/text_screen.h"

namespace minas {

// Attribute byte of a cell: foreground in bits 0 to 3, background in bits
// 4 to 6, blink in bit 7, as on the PC.
inline constexpr std::uint8_t TEXT_BLINK = 0x80;

// The terminal's colour for PC text colour 0 to 15.
std::uint32_t terminalTextColor(int pcColor);

// Puts the cells of `regions` (all when `regions.whole`) and the cursor
// on the canvas.
void drawTextScreen(const TextScreen& screen, const DirtyRegions& regions, TerminalCanvas& canvas);

}  // namespace minas
