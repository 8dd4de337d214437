#include "platform/terminal/indexed_picture.h"

#include <algorithm>

#include "platform/present/letterbox.h"

namespace minas {

namespace {

// The scaled pixels that an area of source pixels [first, end) touches:
// scaled pixel i covers source [i * sourceSize, (i + 1) * sourceSize) in
// units where a source pixel is `scaledSize` long.
int firstTouched(int first, int scaledSize, int sourceSize) { return first * scaledSize / sourceSize; }
int endTouched(int end, int scaledSize, int sourceSize) {
  return std::min(scaledSize, (end * scaledSize + sourceSize - 1) / sourceSize);
}

// The board is drawn in tiles of 16 pixels (its texts in glyphs of 8): a
// shrunk size that gives every tile a whole number of pixels draws all
// their lines alike. It is taken where it lies this close to the 4:3 size
// (in thousandths), which no eye tells from 4:3.
constexpr int SURFACE_TILE = 16;
constexpr int SNAP_PER_MILLE = 30;

// `size` moved to the nearest whole number of pixels per tile, when that
// is close enough and within `room`.
int snappedToTiles(int size, int surfaceSize, int room) {
  const int tiles = surfaceSize / SURFACE_TILE;
  for (const int snapped : {(size + tiles / 2) / tiles * tiles, size / tiles * tiles, (size / tiles + 1) * tiles}) {
    const int off = snapped > size ? snapped - size : size - snapped;
    if (snapped > 0 && snapped <= room && off * 1000 <= size * SNAP_PER_MILLE) return snapped;
  }
  return size;
}

}  // namespace

int colorDistance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    sum += d * d;
  }
  return sum;
}

IndexedPicture framePicture(const Frame& frame) {
  return IndexedPicture{&frame.index[0][0], frame.width, frame.height, SURFACE_WIDTH, frame.rgb};
}

void fittedSize(int width, int height, int& fittedWidth, int& fittedHeight) {
  if (width >= SURFACE_WIDTH && height >= SURFACE_HEIGHT) {
    fittedWidth = SURFACE_WIDTH;
    fittedHeight = SURFACE_HEIGHT;
    return;
  }
  const Letterbox box = letterboxIn(width, height);
  fittedWidth = snappedToTiles(box.width, SURFACE_WIDTH, width);
  fittedHeight = snappedToTiles(box.height, SURFACE_HEIGHT, height);
}

void ScaledPicture::resize(int width, int height, int paddedWidth, int paddedHeight, std::uint16_t padding) {
  width_ = width;
  height_ = height;
  paddedWidth_ = paddedWidth;
  paddedHeight_ = paddedHeight;
  pixels_.assign(static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight), padding);
  nearestKnown_ = 0;
}

void ScaledPicture::spans(int scaled, int scaledSize, int sourceSize, Span& span) {
  // In units where a source pixel is `scaledSize` long, the scaled pixel
  // covers [scaled * sourceSize, (scaled + 1) * sourceSize).
  const int start = scaled * sourceSize, end = start + sourceSize;
  span.first = start / scaledSize;
  span.count = 0;
  for (int i = span.first; i * scaledSize < end; ++i) {
    const int from = std::max(start, i * scaledSize), to = std::min(end, (i + 1) * scaledSize);
    span.weight[span.count++] = to - from;
  }
}

std::uint16_t ScaledPicture::nearest(std::uint32_t rgb, const std::uint32_t* palette) {
  const std::size_t slot = (rgb ^ rgb >> 12) % NEAREST_SLOTS;
  if (nearestRgb_[slot] == rgb && nearestSet_[slot] == nearestKnown_) return nearestIndex_[slot];
  std::uint16_t best = 0;
  int bestDistance = colorDistance(palette[0], rgb);
  for (int i = 1; i < FRAME_COLORS && bestDistance > 0; ++i) {
    const int d = colorDistance(palette[i], rgb);
    if (d < bestDistance) {
      best = static_cast<std::uint16_t>(i);
      bestDistance = d;
    }
  }
  nearestRgb_[slot] = rgb;
  nearestIndex_[slot] = best;
  nearestSet_[slot] = nearestKnown_;
  return best;
}

DirtyRect ScaledPicture::update(const IndexedPicture& source, DirtyRect area) {
  const DirtyRect scaled{firstTouched(area.left, width_, source.width), firstTouched(area.top, height_, source.height),
                         endTouched(area.right, width_, source.width), endTouched(area.bottom, height_, source.height)};
  if (width_ == source.width && height_ == source.height) {
    for (int y = scaled.top; y < scaled.bottom; ++y) {
      std::uint16_t* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(paddedWidth_)];
      for (int x = scaled.left; x < scaled.right; ++x) row[x] = source.at(x, y);
    }
    return scaled;
  }
  // The colours the blends were matched with: another palette, other matches.
  if (nearestKnown_ == 0 || !std::equal(source.rgb, source.rgb + FRAME_COLORS, palette_)) {
    std::copy(source.rgb, source.rgb + FRAME_COLORS, palette_);
    ++nearestKnown_;
  }
  Span across, down;
  for (int y = scaled.top; y < scaled.bottom; ++y) {
    spans(y, height_, source.height, down);
    std::uint16_t* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(paddedWidth_)];
    for (int x = scaled.left; x < scaled.right; ++x) {
      spans(x, width_, source.width, across);
      // Each source pixel by the share of the scaled one it covers.
      const std::uint16_t first = source.at(across.first, down.first);
      bool one = true;
      std::uint32_t sum[3] = {0, 0, 0};
      for (int j = 0; j < down.count; ++j) {
        for (int i = 0; i < across.count; ++i) {
          const std::uint16_t index = source.at(across.first + i, down.first + j);
          one = one && index == first;
          const std::uint32_t weight = static_cast<std::uint32_t>(down.weight[j] * across.weight[i]);
          const std::uint32_t rgb = source.rgb[index];
          sum[0] += (rgb >> 16 & 0xFF) * weight;
          sum[1] += (rgb >> 8 & 0xFF) * weight;
          sum[2] += (rgb & 0xFF) * weight;
        }
      }
      if (one) {
        row[x] = first;
        continue;
      }
      const std::uint32_t total = static_cast<std::uint32_t>(source.width * source.height);
      const std::uint32_t mean =
          (sum[0] + total / 2) / total << 16 | (sum[1] + total / 2) / total << 8 | (sum[2] + total / 2) / total;
      row[x] = nearest(mean, source.rgb);
    }
  }
  return scaled;
}

IndexedPicture ScaledPicture::picture(const std::uint32_t* rgb) const {
  // The result points into `pixels_`, so a later resize can leave it dangling.
  return IndexedPicture{pixels_.data(), paddedWidth_, paddedHeight_, paddedWidth_, rgb};
}

}  // namespace minas
