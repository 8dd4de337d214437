// What changed on a screen model since it was last presented: a few
// rectangles, merged when they come close, or the whole screen. Fixed size,
// so recording a change never allocates.
#pragma once

namespace minas {

// Half-open: columns left..right-1, rows top..bottom-1.
struct DirtyRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct DirtyRegions {
  static constexpr int MAX_RECTS = 8;

  DirtyRect rects[MAX_RECTS];
  int count = 0;
  bool whole = true;  // everything must be sent, e.g. a new screen

  bool empty() const { return !whole && count == 0; }
  // Nothing to send: all zero, so a static one costs no file space.
  static constexpr DirtyRegions none() {
    DirtyRegions regions;
    regions.whole = false;
    return regions;
  }
};

// Adds a rectangle. One that lies within `closeness` units of another is
// merged with it (and so on, while merges bring others close); when the list
// is full it joins the one that grows least. Empty rectangles are ignored.
void markRect(DirtyRegions& regions, DirtyRect rect, int closeness);
void markWhole(DirtyRegions& regions);
// Gives what was recorded and leaves `regions` clean.
DirtyRegions takeDirtyRegions(DirtyRegions& regions);

}  // namespace minas
