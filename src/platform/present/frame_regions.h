// What a present sends, in pixels of the native frame: the changes of the
// text screen (cells made pixels) and of the open surface together, or the
// whole frame. The presenter takes them for every display, so the browser,
// the window and the tests send the same regions.
#pragma once

#include "platform/present/render.h"
#include "platform/screen/dirty_regions.h"

namespace minas {

// `textCells` of the text screen and `surfacePixels` of the open surface
// as one set of frame rectangles.
DirtyRegions frameRegionsOf(const DirtyRegions& textCells, const DirtyRegions& surfacePixels);

// Renders the regions (all of the frame when `regions.whole`).
void renderRegions(Frame& frame, const ScreenModel& screen, const DirtyRegions& regions, bool cursorOn);

}  // namespace minas
