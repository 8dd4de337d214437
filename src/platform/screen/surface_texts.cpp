/*
 * Keeps a short list of the texts drawn on the surface, oldest first, and checks them against the
 * pixels. Recording a text removes those whose boxes it overlaps, then the oldest if the list is
 * still full. Painting does not touch the list, so textStands has to compare strokes with the
 * surface.
 */
#include "platform/screen/surface_texts.h"

#include "platform/screen/fonts/fonts.h"

namespace minas {

namespace {

constexpr int GLYPH = 8;

bool overlaps(const SurfaceText& a, int x, int y, int length) {
  const int aRight = a.x + GLYPH * static_cast<int>(a.text.view().size());
  // Boxes that only touch do not overlap: 5 characters at x 0 end at 40, so a text starting at 40
  // leaves them alone.
  return a.x < x + GLYPH * length && x < aRight && a.y < y + GLYPH && y < a.y + GLYPH;
}

void removeAt(SurfaceTexts& t, int index) {
  for (int i = index; i + 1 < t.count; ++i) t.texts[i] = t.texts[i + 1];
  --t.count;
}

}  // namespace

void recordSurfaceText(SurfaceTexts& t, int x, int y, std::uint8_t color, std::string_view text) {
  if (text.empty()) return;
  // Going backwards, a removal shifts only entries already checked, so none is skipped.
  for (int i = t.count - 1; i >= 0; --i) {
    if (overlaps(t.texts[i], x, y, static_cast<int>(text.size()))) removeAt(t, i);
  }
  if (t.count == SURFACE_TEXTS_MAX) removeAt(t, 0);
  SurfaceText& added = t.texts[t.count++];
  added.x = x;
  added.y = y;
  added.color = color;
  added.text.assign(text);
  t.changed = true;
}

void clearSurfaceTexts(SurfaceTexts& t) {
  t.count = 0;
  t.changed = true;
}

bool textStands(const Surface& surface, const SurfaceText& text) {
  int x = text.x;
  for (char c : text.text.view()) {
    const unsigned char* glyph = FONT_8X8[static_cast<unsigned char>(c)];
    for (int row = 0; row < GLYPH; ++row) {
      for (int col = 0; col < GLYPH; ++col) {
        const int px = x + col, py = text.y + row;
        // Strokes off the surface were never painted, so they cannot count against the text.
        if (px < 0 || py < 0 || px >= SURFACE_WIDTH || py >= SURFACE_HEIGHT) continue;
        if ((glyph[row] & (0x80 >> col)) && surface.pixels[py][px] != text.color) return false;
      }
    }
    x += GLYPH;
  }
  return true;
}

}  // namespace minas
