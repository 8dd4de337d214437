/*
 * Merges text-cell and surface-pixel changes into one set of frame rectangles, then redraws those,
 * or the full frame when either source is whole.
 */
#include "platform/present/frame_regions.h"

namespace minas {

namespace {

// Regions this close in the frame go out as one.
constexpr int FRAME_CLOSENESS = 8;

}  // namespace

DirtyRegions frameRegionsOf(const DirtyRegions& textCells, const DirtyRegions& surfacePixels) {
  DirtyRegions frame;
  frame.whole = textCells.whole || surfacePixels.whole;
  // No rectangles are needed here, since renderRegions tests the whole flag before it reads any.
  if (frame.whole) return frame;
  for (int i = 0; i < surfacePixels.count; ++i) markRect(frame, surfacePixels.rects[i], FRAME_CLOSENESS);
  for (int i = 0; i < textCells.count; ++i) {
    const DirtyRect& r = textCells.rects[i];
    // Surface rectangles are already in pixels, but cell edges must be scaled by the glyph size
    // first.
    const DirtyRect area{r.left * TEXT_GLYPH_WIDTH, r.top * TEXT_GLYPH_HEIGHT, r.right * TEXT_GLYPH_WIDTH,
                         r.bottom * TEXT_GLYPH_HEIGHT};
    markRect(frame, area, FRAME_CLOSENESS);
  }
  return frame;
}

void renderRegions(Frame& frame, const ScreenModel& screen, const DirtyRegions& regions, bool cursorOn) {
  if (regions.whole) {
    renderFrame(frame, screen, cursorOn);
    return;
  }
  for (int i = 0; i < regions.count; ++i) renderRegion(frame, screen, regions.rects[i], cursorOn);
}

}  // namespace minas
