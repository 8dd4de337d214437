/*
 * Turns palette-indexed frame pixels into 32-bit window pixels, either stretched to the letterbox
 * area or one to one. mapFrameColors builds the lookup table first; scaleRegions or copyRegions
 * then take the dirty rectangles through it. Stretched edges all come from firstWindowPixel, so
 * neighbouring rectangles meet without gap or overlap.
 */
#include "platform/present/scaling.h"

#include <algorithm>
#include <cstring>

namespace minas {

namespace {

// The first window pixel (of `windowSize`) whose source (of `sourceSize`)
// is `source` or later: the smallest w with w * sourceSize >= source * windowSize.
int firstWindowPixel(int source, int sourceSize, int windowSize) {
  // A division rounded up, in 64 bits so that the product cannot overflow int. Source 1 of 640 in
  // a window of 1000 gives (1000 + 639) / 640 = 2: pixel 1 still shows source 0.
  return static_cast<int>((static_cast<long long>(source) * windowSize + sourceSize - 1) / sourceSize);
}

std::uint32_t* rowAt(const WindowPixels& window, int y) {
  // The pitch counts bytes, so the step is taken on a byte pointer before casting back.
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(window.pixels) + y * window.pitch);
}

// Frame columns left..right-1 and rows top..bottom-1 into the window.
WindowRect scaleRect(const Frame& frame, const Letterbox& area, const std::uint32_t* lut, const WindowPixels& window,
                     DirtyRect rect) {
  // Clipped first, because the bounds index frame.index directly below.
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, frame.width);
  rect.bottom = std::min(rect.bottom, frame.height);
  const WindowRect out = windowRectOf(frame, area, rect);
  if (out.width <= 0 || out.height <= 0) return out;
  for (int sy = rect.top; sy < rect.bottom; ++sy) {
    const int y0 = area.top + firstWindowPixel(sy, frame.height, area.height);
    const int y1 = area.top + firstWindowPixel(sy + 1, frame.height, area.height);
    // In an area smaller than the frame some rows own no window row: with 400 rows into 200, row 1
    // runs from 1 to 1.
    if (y0 >= y1) continue;
    std::uint32_t* first = rowAt(window, y0);
    const std::uint16_t* in = frame.index[sy];
    int x = out.x;
    for (int sx = rect.left; sx < rect.right; ++sx) {
      // Only the right edge is worked out; x already stands where the previous column ended.
      const int end = area.left + firstWindowPixel(sx + 1, frame.width, area.width);
      const std::uint32_t value = lut[in[sx]];
      for (; x < end; ++x) first[x] = value;
    }
    // The other window rows of this frame row are copies of the first.
    for (int y = y0 + 1; y < y1; ++y) {
      // Copies just the rectangle's span, 4 bytes a pixel, so the rest of the row keeps its
      // content.
      std::memcpy(rowAt(window, y) + out.x, first + out.x, static_cast<std::size_t>(out.width) * 4);
    }
  }
  return out;
}

// Paints only the bars; the area itself is left to scaleRect.
void fillBlack(const WindowPixels& window, const Letterbox& area, std::uint32_t black) {
  for (int y = 0; y < window.height; ++y) {
    std::uint32_t* row = rowAt(window, y);
    if (y < area.top || y >= area.top + area.height) {
      std::fill_n(row, window.width, black);
      continue;
    }
    std::fill_n(row, area.left, black);
    std::fill(row + area.left + area.width, row + window.width, black);
  }
}

}  // namespace

void mapFrameColors(const Frame& frame, const PixelLayout& layout, std::uint32_t (&lut)[FRAME_COLORS]) {
  for (int i = 0; i < FRAME_COLORS; ++i) {
    const std::uint32_t c = frame.rgb[i];
    // With the default shifts and opaque 0xFF000000, 0xAA5500 becomes 0xFFAA5500.
    lut[i] = layout.opaque | (((c >> 16) & 0xFF) << layout.redShift) | (((c >> 8) & 0xFF) << layout.greenShift) |
             ((c & 0xFF) << layout.blueShift);
  }
}

// Right and bottom are exclusive and map like left and top, so the differences are the sizes, 0
// where scaling down leaves no pixel. Nothing is clipped here.
WindowRect windowRectOf(const Frame& frame, const Letterbox& area, const DirtyRect& rect) {
  const int x0 = firstWindowPixel(rect.left, frame.width, area.width);
  const int x1 = firstWindowPixel(rect.right, frame.width, area.width);
  const int y0 = firstWindowPixel(rect.top, frame.height, area.height);
  const int y1 = firstWindowPixel(rect.bottom, frame.height, area.height);
  return WindowRect{area.left + x0, area.top + y0, x1 - x0, y1 - y0};
}

int scaleRegions(const Frame& frame, const DirtyRegions& regions, const std::uint32_t* lut, std::uint32_t black,
                 const WindowPixels& window, WindowRect (&changed)[DirtyRegions::MAX_RECTS]) {
  const Letterbox area = letterboxIn(window.width, window.height);
  if (regions.whole) {
    fillBlack(window, area, black);
    scaleRect(frame, area, lut, window, DirtyRect{0, 0, frame.width, frame.height});
    // The bars were repainted too, so the whole window is reported rather than scaleRect's result.
    changed[0] = WindowRect{0, 0, window.width, window.height};
    return window.width > 0 && window.height > 0 ? 1 : 0;
  }
  int count = 0;
  for (int i = 0; i < regions.count; ++i) {
    const WindowRect r = scaleRect(frame, area, lut, window, regions.rects[i]);
    if (r.width > 0 && r.height > 0) changed[count++] = r;
  }
  return count;
}

int copyRegions(const Frame& frame, const DirtyRegions& regions, const std::uint32_t* lut, const WindowPixels& out,
                WindowRect (&changed)[DirtyRegions::MAX_RECTS]) {
  // Stands in for the `whole` flag as one full-frame rectangle, so both cases share the loop
  // below.
  DirtyRegions all;
  if (regions.whole) {
    all.whole = false;
    all.count = 1;
    all.rects[0] = DirtyRect{0, 0, frame.width, frame.height};
  }
  const DirtyRegions& list = regions.whole ? all : regions;
  int count = 0;
  for (int i = 0; i < list.count; ++i) {
    const DirtyRect& r = list.rects[i];
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.right, frame.width), bottom = std::min(r.bottom, frame.height);
    // A rectangle outside the frame comes out of the clipping empty or inverted.
    if (right <= left || bottom <= top) continue;
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = rowAt(out, y);
      for (int x = left; x < right; ++x) row[x] = lut[frame.index[y][x]];
    }
    changed[count++] = WindowRect{left, top, right - left, bottom - top};
  }
  return count;
}

}  // namespace minas
