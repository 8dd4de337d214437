/*
 * Draws pixels and 8 x 8 text into an in-memory surface and notes what must be sent to the display
 * again. Text and single pixels go through putPixel, which clips and marks only real changes,
 * while opening, closing and palette changes mark the whole surface. Text is also recorded in the
 * model's list, in the colour current at the time, so setColor and moveTo must come before the
 * output they are meant for.
 */
#include "platform/screen/surface.h"

#include <cstring>

#include "platform/screen/fonts/fonts.h"
#include "platform/screen/screen_model.h"

namespace minas {

namespace {

// Changes this close are sent as one rectangle: a tile and its neighbour,
// not a scatter of pieces.
constexpr int PIXEL_CLOSENESS = 8;

// Sets only the glyph's pixels, so text drawn over the board keeps what lies
// between its strokes.
void drawGlyphs(ScreenModel& m, int x, int y, std::string_view text) {
  Surface& s = m.surface;
  recordSurfaceText(m.texts, x, y, s.color, text);
  for (char c : text) {
    // The cast keeps characters above 127 from becoming negative indices.
    const unsigned char* glyph = FONT_8X8[static_cast<unsigned char>(c)];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // The high bit is the leftmost pixel: 0x80 >> 0 tests column 0, 0x80 >> 7 tests column 7.
        if (glyph[row] & (0x80 >> col)) putPixel(s, x + col, y + row, s.color);
      }
    }
    x += 8;
  }
}

}  // namespace

// The palette is left as it was; only pixels, colour, position, texts and grid tags start afresh.
void openGraphics(ScreenModel& m, std::string_view, int) {
  Surface& s = m.surface;
  std::memset(s.pixels, 0, sizeof s.pixels);
  s.open = true;
  s.color = 15;
  s.positionX = 0;
  s.positionY = 0;
  markWhole(s.dirty);
  clearSurfaceTexts(m.texts);
  clearGridTags(m.grid);
}

void closeGraphics(Surface& s) {
  s.open = false;
  markWhole(s.dirty);
}

void putPixel(Surface& s, int x, int y, int color) {
  if (x < 0 || x >= SURFACE_WIDTH || y < 0 || y >= SURFACE_HEIGHT) return;
  const auto value = static_cast<std::uint8_t>(color);
  // Redrawing the same value adds nothing to the dirty regions.
  if (s.pixels[y][x] == value) return;
  s.pixels[y][x] = value;
  markRect(s.dirty, DirtyRect{x, y, x + 1, y + 1}, PIXEL_CLOSENESS);
}

void setColor(Surface& s, int color) { s.color = static_cast<std::uint8_t>(color); }

void outTextXY(ScreenModel& m, int x, int y, std::string_view text) { drawGlyphs(m, x, y, text); }

void moveTo(Surface& s, int x, int y) {
  s.positionX = x;
  s.positionY = y;
}

void outText(ScreenModel& m, std::string_view text) {
  Surface& s = m.surface;
  drawGlyphs(m, s.positionX, s.positionY, text);
  // Only x advances, 8 pixels a character, with no wrapping: 5 characters from x 100 leave it at
  // 140.
  s.positionX += 8 * static_cast<int>(text.size());
}

int getMaxX() { return SURFACE_WIDTH - 1; }
int getMaxY() { return SURFACE_HEIGHT - 1; }

void loadPalette(Surface& s, int first, int count, const std::uint8_t* triples) {
  for (int i = 0; i < count && first + i < PALETTE_SIZE; ++i) {
    // Entries below 0 are skipped but their triples still count: with first at -2, palette entry 0
    // takes the third triple.
    if (first + i < 0) continue;
    std::uint8_t* entry = s.palette[first + i];
    for (int c = 0; c < 3; ++c) {
      const std::uint8_t v = triples[i * 3 + c] & 63;
      if (entry[c] != v) {
        entry[c] = v;
        // Every pixel of that colour changes.
        markWhole(s.dirty);
      }
    }
  }
}

}  // namespace minas
