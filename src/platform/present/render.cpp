/*
 * Paints the text cells or the open surface of a screen model into a frame of colour indices.
 * renderFrame is renderRegion over the largest picture; renderRegion cuts the area to the frame,
 * then has drawGlyph and drawCursor paint only inside it. Later layers overwrite earlier ones:
 * surface pixels, then console strokes, or glyphs, then the cursor. Pixels outside the area stay,
 * so it must cover all that changed.
 */
#include "platform/present/render.h"

#include <algorithm>

#include "platform/screen/fonts/fonts.h"
#include "platform/screen/screen_model.h"

namespace minas {

const std::uint32_t TEXT_COLOR_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

void fillColorTable(Frame& frame, const Surface& surface) {
  // A palette entry of 63, 32, 0 becomes 0xFF8200: 63 expands to 255 and 32 to 130.
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    const std::uint8_t* p = surface.palette[i];
    frame.rgb[i] = (std::uint32_t{expandIntensity(p[0])} << 16) | (std::uint32_t{expandIntensity(p[1])} << 8) |
                   expandIntensity(p[2]);
  }
  for (int i = 0; i < 16; ++i) frame.rgb[TEXT_COLOR_BASE + i] = TEXT_COLOR_RGB[i];
}

// One character cell at pixel (x, y), only where it lies inside `clip`.
// With `opaque` the cell's background is painted black too; over the
// surface only the strokes are drawn.
void drawGlyph(Frame& frame, int x, int y, const TextCell& cell, bool opaque, const DirtyRect& clip) {
  const unsigned char* glyph = FONT_8X16[cell.ch];
  const auto ink = static_cast<std::uint16_t>(TEXT_COLOR_BASE + cell.color);
  const auto paper = static_cast<std::uint16_t>(TEXT_COLOR_BASE + 0);
  // Bounds count from the cell's corner: with y = 16 and a clip from 20 to 30, glyph rows 4 to 13
  // are drawn. A cell outside the clip gives an empty range.
  const int firstRow = std::max(0, clip.top - y), lastRow = std::min(TEXT_GLYPH_HEIGHT, clip.bottom - y);
  const int firstCol = std::max(0, clip.left - x), lastCol = std::min(8, clip.right - x);
  for (int row = firstRow; row < lastRow; ++row) {
    std::uint16_t* out = &frame.index[y + row][x];
    const unsigned bits = glyph[row];
    for (int col = firstCol; col < lastCol; ++col) {
      if (bits & (0x80u >> col)) {
        out[col] = ink;
      } else if (opaque) {
        out[col] = paper;
      }
    }
  }
}

// The cursor's scan lines 0..7 cover two pixel rows each of the 16-row cell.
void drawCursor(Frame& frame, const TextScreen& text, const DirtyRect& clip) {
  const int x = (text.cursorColumn - 1) * TEXT_GLYPH_WIDTH;
  const int y = (text.cursorRow - 1) * TEXT_GLYPH_HEIGHT;
  // Start 6 and end 7 fill pixel rows 12 to 15 of the cell; the end line is included, hence the +
  // 2. Holding both at 7 keeps the bar from running into the row below.
  const int top = std::max(std::min<int>(text.cursorStart, 7) * 2 + y, clip.top);
  const int bottom = std::min(std::min<int>(text.cursorEnd, 7) * 2 + 2 + y, clip.bottom);
  const int left = std::max(x, clip.left), right = std::min(x + TEXT_GLYPH_WIDTH, clip.right);
  const auto ink = static_cast<std::uint16_t>(TEXT_COLOR_BASE + text.at(text.cursorColumn, text.cursorRow).color);
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) frame.index[row][col] = ink;
  }
}

}  // namespace

void renderFrame(Frame& frame, const ScreenModel& screen, bool cursorOn) {
  renderRegion(frame, screen, DirtyRect{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, cursorOn);
}

void renderRegion(Frame& frame, const ScreenModel& screen, DirtyRect area, bool cursorOn) {
  const Surface& surface = screen.surface;
  const TextScreen& text = screen.text;
  // Refilled whole even for a small or empty area, so a palette change also recolours pixels
  // outside it.
  fillColorTable(frame, surface);
  frame.width = SURFACE_WIDTH;
  frame.height = surface.open ? SURFACE_HEIGHT : TEXT_PIXEL_HEIGHT;
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  area.right = std::min(area.right, frame.width);
  area.bottom = std::min(area.bottom, frame.height);
  if (area.width() <= 0 || area.height() <= 0) return;
  // The right edge is exclusive, hence the - 1: left 8 and right 16 touch column 2 alone.
  const int firstColumn = area.left / TEXT_GLYPH_WIDTH + 1, lastColumn = (area.right - 1) / TEXT_GLYPH_WIDTH + 1;
  // The surface is taller than the text screen: its bottom edge, 480, would give row 30, so the
  // last row is capped.
  const int firstRow = area.top / TEXT_GLYPH_HEIGHT + 1,
            lastRow = std::min((area.bottom - 1) / TEXT_GLYPH_HEIGHT + 1, TEXT_ROWS);
  if (surface.open) {
    // This copy also wipes strokes left by an earlier render, which the transparent glyphs below
    // cannot do.
    for (int y = area.top; y < area.bottom; ++y) {
      std::copy(surface.pixels[y] + area.left, surface.pixels[y] + area.right, frame.index[y] + area.left);
    }
    // Console text written during a game shows over the board, strokes only.
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        const TextCell& cell = text.at(column, row);
        if (cell.ch != ' ' && cell.ch != 0) {
          drawGlyph(frame, (column - 1) * TEXT_GLYPH_WIDTH, (row - 1) * TEXT_GLYPH_HEIGHT, cell, false, area);
        }
      }
    }
    return;
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      drawGlyph(frame, (column - 1) * TEXT_GLYPH_WIDTH, (row - 1) * TEXT_GLYPH_HEIGHT, text.at(column, row), true,
                area);
    }
  }
  // The off phase needs no erasing: the opaque glyphs have just covered the old cursor.
  if (cursorOn && text.cursorVisible()) drawCursor(frame, text, area);
}

}  // namespace minas
