#include "platform/frame_regions.h"

#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

// Regions this close in the frame go out as one.
constexpr int FRAME_CLOSENESS = 8;

}  // namespace

DirtyRegions takeFrameRegions() {
  const DirtyRegions text = takeDirtyRegions(textScreen().dirty);
  const DirtyRegions pixels = takeDirtyRegions(graphicsSurface().dirty);
  DirtyRegions frame;
  frame.whole = text.whole || pixels.whole;
  if (frame.whole) return frame;
  // While the surface is closed its pixels are not on screen.
  if (graphicsSurface().open) {
    for (int i = 0; i < pixels.count; ++i) markRect(frame, pixels.rects[i], FRAME_CLOSENESS);
  }
  for (int i = 0; i < text.count; ++i) {
    const DirtyRect& r = text.rects[i];
    const DirtyRect area{r.left * TEXT_GLYPH_WIDTH, r.top * TEXT_GLYPH_HEIGHT, r.right * TEXT_GLYPH_WIDTH,
                         r.bottom * TEXT_GLYPH_HEIGHT};
    markRect(frame, area, FRAME_CLOSENESS);
  }
  return frame;
}

void renderRegions(Frame& frame, const DirtyRegions& regions, bool cursorOn) {
  if (regions.whole) {
    renderFrame(frame, cursorOn);
    return;
  }
  for (int i = 0; i < regions.count; ++i) renderRegion(frame, regions.rects[i], cursorOn);
}

}  // namespace minas
