/*
 * Computes the window's size first, then its centred position and minimum size from that result.
 * The overload with borders shrinks the area and the one without arguments supplies a fixed one;
 * both end in the same calculation.
 */
#include "platform/sdl/window_placement.h"

#include <algorithm>

#include "platform/screen/surface.h"

namespace minas {

namespace {

// Smaller than half the picture, the text is no longer readable.
constexpr int SMALLEST_WIDTH = SURFACE_WIDTH / 2;
constexpr int SMALLEST_HEIGHT = SURFACE_HEIGHT / 2;

}  // namespace

WindowPlacement placeWindow(int left, int top, int width, int height) {
  WindowPlacement p;
  // The tighter direction decides: 1920 x 1080 gives min(3, 2) = 2, so 1280 x 960 at offset 320,
  // 60.
  const int scale = std::min(width / SURFACE_WIDTH, height / SURFACE_HEIGHT);
  if (scale >= 1) {
    p.width = SURFACE_WIDTH * scale;
    p.height = SURFACE_HEIGHT * scale;
  } else {
    // An area of 600 x 400 gives 533 x 399. The lower bound of 1 keeps the size positive when the
    // borders use up the area.
    p.width = std::max(1, std::min(width, height * 4 / 3));
    p.height = std::max(1, p.width * 3 / 4);
  }
  p.x = left + std::max(0, (width - p.width) / 2);
  p.y = top + std::max(0, (height - p.height) / 2);
  // Capped so that the minimum never exceeds the opening size on a small screen.
  p.minimumWidth = std::min(SMALLEST_WIDTH, p.width);
  p.minimumHeight = std::min(SMALLEST_HEIGHT, p.height);
  return p;
}

WindowPlacement placeWindow(int left, int top, int width, int height, const WindowBorders& borders) {
  return placeWindow(left + borders.left, top + borders.top, width - borders.left - borders.right,
                     height - borders.top - borders.bottom);
}

WindowPlacement placeWindow() { return placeWindow(0, 0, SURFACE_WIDTH, SURFACE_HEIGHT); }

}  // namespace minas
