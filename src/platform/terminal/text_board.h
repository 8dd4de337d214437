// The surface as terminal text, for a terminal without graphics: the grid
// the game told the surface about (platform/screen/surface_grid.h), each cell as
// two columns in its tag's style, the pointer's cell in the style's look
// under the pointer (in reverse video where there are no colours), with the
// surface's texts and any console text over it in the rows above and
// below, or all in the row above when the terminal has no row below. It shows what was drawn, not a shrunken picture.
#pragma once

#include <cstdint>

#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_canvas.h"

namespace minas {

// NONE: the terminal shows no colours; glyphs and reverse video only.
enum class ColorDepth : std::uint8_t { NONE, SIXTEEN, TWO_FIFTY_SIX, TRUE_COLOR };

// Fewer colours than this in the terminal's description: none at all. With
// 8, the bright eight are there too under their own numbers (90 to 97) in
// every terminal that says it has 8.
inline constexpr int MIN_COLORS = 8;
inline constexpr int DIRECT_COLORS = 1 << 24;

// What the terminal shows: `colors` from its description (terminfo; -1
// when it has no description, which leaves TERM's name to say), COLORTERM
// truecolor or 24bit, else the 16.
ColorDepth colorDepthOf(int colors, const char* term, const char* colorTerm);

// The terminal colour nearest to 0xRRGGBB at `depth`.
std::uint32_t terminalColorOf(std::uint32_t rgb, ColorDepth depth);

struct SurfaceRecords {
  const Surface* surface = nullptr;
  const SurfaceGrid* grid = nullptr;
  const SurfaceTexts* texts = nullptr;
  const TextScreen* console = nullptr;  // its text shows over the surface
};

// The surface pixel shown at canvas cell (column, row) of a canvas of
// `rows` rows: the middle of the grid cell there; false off the grid.
bool textBoardPixel(const SurfaceGrid& grid, int rows, int column, int row, int& x, int& y);

// Draws the whole surface as text on the canvas: the grid, its texts and
// the console's text over them (the canvas's writer sends only the cells
// that changed).
void drawSurfaceAsText(const SurfaceRecords& records, ColorDepth depth, TerminalCanvas& canvas);

}  // namespace minas
