// A picture of palette indices as the terminal graphics encoders take it:
// the surface as it is, or a copy scaled nearest neighbour when the
// terminal's text area is smaller than the surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dirty_regions.h"
#include "platform/surface.h"

namespace minas {

struct IndexedPicture {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;     // bytes from one row to the next
  const std::uint32_t* rgb = nullptr;  // PALETTE_SIZE colours, 0xRRGGBB

  std::uint8_t at(int x, int y) const { return pixels[y * stride + x]; }
};

// The surface's palette on the 8-bit scale, as the window shows it.
void surfaceColors(const Surface& surface, std::uint32_t (&rgb)[PALETTE_SIZE]);

IndexedPicture surfacePicture(const Surface& surface, const std::uint32_t (&rgb)[PALETTE_SIZE]);

// The largest 4:3 size (width, height) that fits in `width` x `height`
// pixels, never larger than the surface: 1:1 when there is room.
void fittedSize(int width, int height, int& fittedWidth, int& fittedHeight);

// A copy of a picture at another size, nearest neighbour with the window's
// mapping: pixel (x, y) shows source pixel (x * w / width, y * h / height).
class ScaledPicture {
 public:
  void resize(int width, int height);
  // Scales the part of `source` inside `area` (source pixels); gives the
  // scaled pixels that show it.
  DirtyRect update(const IndexedPicture& source, DirtyRect area);
  IndexedPicture picture(const std::uint32_t* rgb) const;

 private:
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace minas
