// A picture of colour indices as the terminal graphics encoders take it:
// the native frame as rendered (the surface with any console text over
// it), or a copy shrunk by averaging when the terminal's text area is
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

// How far apart two colours (0xRRGGBB) are: the sum of the squares of their
// channels' differences.
int colorDistance(std::uint32_t a, std::uint32_t b);

// The largest 4:3 size (width, height) that fits in `width` x `height`
// pixels, never larger than the surface: 1:1 when there is room. Shrunk,
// each side goes to the nearest size that gives the board's tiles whole
// pixels, where that is within 3 % and fits.
void fittedSize(int width, int height, int& fittedWidth, int& fittedHeight);

// A copy of a picture at the same size, or smaller by an area filter:
// scaled pixel (x, y) is the mean of the source pixels under it, each by
// the share of it that it covers, so that a line one pixel wide stays a
// line of one weight wherever it falls, and a text keeps the shape of its
// letters. A pixel under one colour alone keeps its index; a blend takes
// the index of the palette's nearest colour. It is padded to `paddedWidth`
// x `paddedHeight` with colour index `padding`, so that images cut from it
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
  // The source pixels under one scaled pixel along one axis, from `first`,
  // each with the length of it covered.
  struct Span {
    static constexpr int MOST = SURFACE_WIDTH + 2;
    int first = 0, count = 0;
    int weight[MOST];
  };
  static void spans(int scaled, int scaledSize, int sourceSize, Span& span);
  // The palette's index nearest to `rgb`, remembered for the palette in use.
  std::uint16_t nearest(std::uint32_t rgb, const std::uint32_t* palette);

  static constexpr std::size_t NEAREST_SLOTS = 4096;

  std::vector<std::uint16_t> pixels_;
  int width_ = 0, height_ = 0;
  int paddedWidth_ = 0, paddedHeight_ = 0;
  std::uint32_t palette_[FRAME_COLORS] = {};
  unsigned nearestKnown_ = 0;  // which palette the remembered matches are of; 0 none
  std::uint32_t nearestRgb_[NEAREST_SLOTS] = {};
  std::uint16_t nearestIndex_[NEAREST_SLOTS] = {};
  unsigned nearestSet_[NEAREST_SLOTS] = {};
};

}  // namespace minas
