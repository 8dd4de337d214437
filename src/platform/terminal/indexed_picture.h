// A picture of colour indices as the terminal graphics encoders take it:
// the native frame as rendered (the surface with any console text over
// it), or a copy scaled nearest neighbour when the terminal's text area is
// smaller than the surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/present/render.h"
#include "platform/screen/dirty_regions.h"

namespace minas {

struct IndexedPicture {
  const std::uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;           // pixels from one row to the next
  const std::uint32_t* rgb = nullptr;  // FRAME_COLORS colours, 0xRRGGBB

  std::uint16_t at(int x, int y) const { return pixels[y * stride + x]; }
};

IndexedPicture framePicture(const Frame& frame);

// The largest 4:3 size (width, height) that fits in `width` x `height`
// pixels, never larger than the surface: 1:1 when there is room.
void fittedSize(int width, int height, int& fittedWidth, int& fittedHeight);

// A copy of a picture at another size (or the same), nearest neighbour
// with the window's mapping: pixel (x, y) shows source pixel
// (x * w / width, y * h / height). It is padded to `paddedWidth` x
// `paddedHeight` with colour index `padding`, so that images cut from it
// can end on whole terminal cells: some terminals fill the rest of a cell
// that an image only partly covers.
class ScaledPicture {
 public:
  void resize(int width, int height, int paddedWidth, int paddedHeight, std::uint16_t padding);
  // Scales the part of `source` inside `area` (source pixels); gives the
  // scaled pixels that show it.
  DirtyRect update(const IndexedPicture& source, DirtyRect area);
  // The padded picture.
  IndexedPicture picture(const std::uint32_t* rgb) const;

 private:
  std::vector<std::uint16_t> pixels_;
  int width_ = 0, height_ = 0;
  int paddedWidth_ = 0, paddedHeight_ = 0;
};

}  // namespace minas
