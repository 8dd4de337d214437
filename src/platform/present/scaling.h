// Scaling the native frame into a window of any size, nearest neighbour:
// window pixel (wx, wy) of the frame's 4:3 area shows frame pixel
// (wx * width / areaWidth, wy * height / areaHeight); the rest of the window
// is black. A region of the frame scales to exactly the window pixels that
// a whole scaling would give it, so partial presents leave no seams. The
// window and the test display both scale through here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/present/letterbox.h"
#include "platform/present/render.h"
#include "platform/screen/dirty_regions.h"

namespace minas {

// The frame lies in the window's letterbox (letterboxIn), the same area
// that the mouse maps through.

// 32-bit window pixels, `pitch` bytes from one row to the next.
struct WindowPixels {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t pitch = 0;
};

// Where a 32-bit pixel keeps red, green and blue, and the bits it always
// sets (an opaque alpha).
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t opaque = 0;
};

// The pixel value of each frame colour index.
void mapFrameColors(const Frame& frame, const PixelLayout& layout, std::uint32_t (&lut)[FRAME_COLORS]);

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window pixels whose frame pixel lies in `rect`.
WindowRect windowRectOf(const Frame& frame, const Letterbox& area, const DirtyRect& rect);

// Scales `regions` of the frame into the window; `lut` holds the window's
// value of each frame colour index. A whole frame fills the window, black
// around the area. Returns how many rectangles of the window changed,
// written to `changed` (at most MAX_RECTS; empty ones are left out).
int scaleRegions(const Frame& frame, const DirtyRegions& regions, const std::uint32_t* lut, std::uint32_t black,
                 const WindowPixels& window, WindowRect (&changed)[DirtyRegions::MAX_RECTS]);

// Converts `regions` of the frame through `lut` unscaled, pixel for pixel,
// into `out`, which is at least the frame's size (a page's canvas, whose
// scaling is the browser's). Returns the changed rectangles as
// scaleRegions does.
int copyRegions(const Frame& frame, const DirtyRegions& regions, const std::uint32_t* lut, const WindowPixels& out,
                WindowRect (&changed)[DirtyRegions::MAX_RECTS]);

}  // namespace minas
