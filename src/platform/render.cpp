/*
 * Draws the current screen into a frame of colour indexes with its RGB table. An open graphics
 * surface supplies the pixels, with text laid over it; otherwise the text cells alone make the
 * picture. Surface colours start at index 0 and text colours at TEXT_COLOR_BASE, and both are
 * refilled on each render.
 */
#include "platform/render.h"

#include <algorithm>

#include "platform/fonts/fonts.h"
#include "platform/text_screen.h"

namespace minas {

// 0xRRGGBB by text colour number.
const std::uint32_t TEXT_COLOR_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

constexpr int GLYPH_HEIGHT = 16;

void fillColorTable(Frame& frame, const Surface& surface) {
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    const std::uint8_t* p = surface.palette[i];
    frame.rgb[i] = (std::uint32_t{expandIntensity(p[0])} << 16) | (std::uint32_t{expandIntensity(p[1])} << 8) |
                   expandIntensity(p[2]);
  }
  for (int i = 0; i < 16; ++i) frame.rgb[TEXT_COLOR_BASE + i] = TEXT_COLOR_RGB[i];
}

// One character cell at pixel (x, y). With `opaque` the cell's background
// is painted black too; over the surface only the strokes are drawn.
void drawGlyph(Frame& frame, int x, int y, const TextCell& cell, bool opaque) {
  const unsigned char* glyph = FONT_8X16[cell.ch];
  const auto ink = static_cast<std::uint16_t>(TEXT_COLOR_BASE + cell.color);
  const auto paper = static_cast<std::uint16_t>(TEXT_COLOR_BASE + 0);
  for (int row = 0; row < GLYPH_HEIGHT; ++row) {
    std::uint16_t* out = &frame.index[y + row][x];
    const unsigned bits = glyph[row];
    for (int col = 0; col < 8; ++col) {
      // The top bit is the leftmost pixel: 0x81 inks columns 0 and 7.
      if (bits & (0x80u >> col)) {
        out[col] = ink;
      } else if (opaque) {
        // Without this, strokes from an earlier render would show through.
        out[col] = paper;
      }
    }
  }
}

// The cursor's scan lines 0..7 cover two pixel rows each of the 16-row cell.
void drawCursor(Frame& frame, const TextScreen& text) {
  const int top = std::min<int>(text.cursorStart, 7) * 2;
  const int bottom = std::min<int>(text.cursorEnd, 7) * 2 + 1;
  const int x = (text.cursorColumn - 1) * 8;
  const int y = (text.cursorRow - 1) * GLYPH_HEIGHT;
  const auto ink = static_cast<std::uint16_t>(TEXT_COLOR_BASE + text.at(text.cursorColumn, text.cursorRow).color);
  for (int row = top; row <= bottom; ++row) std::fill_n(&frame.index[y + row][x], 8, ink);
}

}  // namespace

void renderFrame(Frame& frame, bool cursorOn) {
  const Surface& surface = graphicsSurface();
  const TextScreen& text = textScreen();
  fillColorTable(frame, surface);
  frame.width = SURFACE_WIDTH;
  if (surface.open) {
    frame.height = SURFACE_HEIGHT;
    // Surface pixels are already palette indexes, so they are copied unchanged.
    for (int y = 0; y < SURFACE_HEIGHT; ++y) std::copy_n(surface.pixels[y], SURFACE_WIDTH, frame.index[y]);
    // Console text written during a game shows over the board, strokes only.
    for (int row = 1; row <= TEXT_ROWS; ++row) {
      for (int column = 1; column <= TEXT_COLUMNS; ++column) {
        const TextCell& cell = text.at(column, row);
        // Blank cells have no strokes to add over the surface.
        if (cell.ch != ' ' && cell.ch != 0) drawGlyph(frame, (column - 1) * 8, (row - 1) * GLYPH_HEIGHT, cell, false);
      }
    }
    return;
  }
  frame.height = TEXT_PIXEL_HEIGHT;
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      drawGlyph(frame, (column - 1) * 8, (row - 1) * GLYPH_HEIGHT, text.at(column, row), true);
    }
  }
  // Drawn last, since the opaque cells would paint over it.
  if (cursorOn && text.cursorVisible()) drawCursor(frame, text);
}

}  // namespace minas
