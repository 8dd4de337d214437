/*
 * Keeps a bounded list of changed rectangles between presents. markRect adds or merges, markWhole
 * replaces the list with a flag, and takeDirtyRegions hands over the state and clears it. While
 * the flag is set, further marks are dropped.
 */
#include "platform/screen/dirty_regions.h"

#include <algorithm>

namespace minas {

namespace {

DirtyRect unite(const DirtyRect& a, const DirtyRect& b) {
  return DirtyRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

long area(const DirtyRect& r) { return static_cast<long>(r.width()) * r.height(); }

// Touching counts even at closeness 0: right 10 meets left 10.
bool near(const DirtyRect& a, const DirtyRect& b, int closeness) {
  return a.left <= b.right + closeness && b.left <= a.right + closeness && a.top <= b.bottom + closeness &&
         b.top <= a.bottom + closeness;
}

// The last rectangle fills the hole, so order is not kept.
void removeAt(DirtyRegions& regions, int i) {
  regions.rects[i] = regions.rects[regions.count - 1];
  --regions.count;
}

}  // namespace

void markRect(DirtyRegions& regions, DirtyRect rect, int closeness) {
  if (regions.whole || rect.width() <= 0 || rect.height() <= 0) return;
  // Most marks are pixels of a shape being drawn, inside what the last
  // marks already cover.
  for (int i = 0; i < regions.count; ++i) {
    const DirtyRect& r = regions.rects[i];
    if (rect.left >= r.left && rect.right <= r.right && rect.top >= r.top && rect.bottom <= r.bottom) return;
  }
  // Grow the new rectangle by everything close to it until nothing is.
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < regions.count; ++i) {
      if (near(regions.rects[i], rect, closeness)) {
        rect = unite(regions.rects[i], rect);
        removeAt(regions, i);
        merged = true;
        // Start over: slot i has changed, and the grown rectangle may now reach ones already
        // passed.
        break;
      }
    }
  }
  if (regions.count == DirtyRegions::MAX_RECTS) {
    int best = 0;
    long bestGrowth = 0;
    for (int i = 0; i < regions.count; ++i) {
      const DirtyRect& r = regions.rects[i];
      // Joining a 10 x 10 rectangle into a 20 x 10 one costs 200 - 100 = 100.
      const long growth = area(unite(r, rect)) - area(r);
      if (i == 0 || growth < bestGrowth) {
        best = i;
        bestGrowth = growth;
      }
    }
    const DirtyRect joined = unite(regions.rects[best], rect);
    removeAt(regions, best);
    // The joined rectangle may now be close to others, so it is marked afresh. A slot was just
    // freed, so this goes only one level deep.
    markRect(regions, joined, closeness);
    return;
  }
  regions.rects[regions.count++] = rect;
}

void markWhole(DirtyRegions& regions) {
  regions.whole = true;
  regions.count = 0;
}

DirtyRegions takeDirtyRegions(DirtyRegions& regions) {
  const DirtyRegions taken = regions;
  regions.count = 0;
  regions.whole = false;
  return taken;
}

}  // namespace minas
