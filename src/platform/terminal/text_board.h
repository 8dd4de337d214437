// The surface as terminal text, for a terminal without graphics: the grid
// the game told the surface about (platform/surface_grid.h), each cell as
// two columns in its tag's style and the pointer's cell in reverse video,
// with the surface's texts and any console text over it in the rows above
// and below. It shows what was drawn, not a shrunken picture.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "platform/surface_grid.h"
#include "platform/surface_texts.h"
#include "platform/terminal/terminal_canvas.h"
#include "platform/text_screen.h"

namespace minas {

enum class ColorDepth : std::uint8_t { SIXTEEN, TWO_FIFTY_SIX, TRUE_COLOR };

// What the terminal's environment says it shows: COLORTERM truecolor or
// 24bit, a TERM that names 256 colours, else the 16.
ColorDepth colorDepthOf(const char* term, const char* colorTerm);

// The terminal colour nearest to 0xRRGGBB at `depth`.
std::uint32_t terminalColorOf(std::uint32_t rgb, ColorDepth depth);

struct SurfaceRecords {
  const Surface* surface = nullptr;
  const SurfaceGrid* grid = nullptr;
  const SurfaceTexts* texts = nullptr;
  const TextScreen* console = nullptr;  // its text shows over the surface
};

// The surface pixel shown at canvas cell (column, row): the middle of the
// grid cell there; false off the grid.
bool textBoardPixel(const SurfaceGrid& grid, int column, int row, int& x, int& y);

// Draws the whole board on the canvas (the canvas's writer sends only the
// cells that changed).
void drawTextBoard(const SurfaceRecords& records, ColorDepth depth, TerminalCanvas& canvas);

}  // namespace minas
