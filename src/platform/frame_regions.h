// What a present sends, in pixels of the native frame: the changes of the
// text screen (cells made pixels) and of the open surface together, or the
// whole frame. Both displays take them, so the browser, the window and the
// tests send the same regions.
#pragma once

#include "platform/dirty_regions.h"
#include "platform/render.h"

namespace minas {

// Takes what changed since the last present and leaves both models clean.
DirtyRegions takeFrameRegions();

// Renders the regions (all of the frame when `regions.whole`).
void renderRegions(Frame& frame, const DirtyRegions& regions, bool cursorOn);

}  // namespace minas
