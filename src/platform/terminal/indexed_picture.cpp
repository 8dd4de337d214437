/*
 * Provides the pictures the encoders read: the frame itself, without a copy, or a scaled copy
 * refreshed area by area. The copy needs resize before update, which relies on its sizes and
 * buffer.
 */
#include "platform/terminal/indexed_picture.h"

#include "platform/present/letterbox.h"

namespace minas {

namespace {

// The first scaled pixel whose source coordinate is at least `source`:
// the inverse of pictureCoordinate, rounded up.
int firstScaled(int source, int scaledSize, int sourceSize) {
  // From 640 to 480, source 5 gives (2400 + 639) / 640 = 4; scaled pixel 3 still shows source 4.
  return (source * scaledSize + sourceSize - 1) / sourceSize;
}

}  // namespace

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
  fittedWidth = box.width;
  fittedHeight = box.height;
}

void ScaledPicture::resize(int width, int height, int paddedWidth, int paddedHeight, std::uint16_t padding) {
  width_ = width;
  height_ = height;
  paddedWidth_ = paddedWidth;
  paddedHeight_ = paddedHeight;
  // This wipes the earlier picture too, so the whole source must be updated afterwards.
  pixels_.assign(static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight), padding);
}

DirtyRect ScaledPicture::update(const IndexedPicture& source, DirtyRect area) {
  // Right and bottom are exclusive and rounded alike, so neighbouring areas meet without gap or
  // overlap. The result can be empty: from 640 to 480, source column 3 is skipped.
  const DirtyRect scaled{firstScaled(area.left, width_, source.width), firstScaled(area.top, height_, source.height),
                         firstScaled(area.right, width_, source.width),
                         firstScaled(area.bottom, height_, source.height)};
  for (int y = scaled.top; y < scaled.bottom; ++y) {
    const int sy = pictureCoordinate(y, height_, source.height);
    std::uint16_t* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(paddedWidth_)];
    for (int x = scaled.left; x < scaled.right; ++x) row[x] = source.at(pictureCoordinate(x, width_, source.width), sy);
  }
  return scaled;
}

IndexedPicture ScaledPicture::picture(const std::uint32_t* rgb) const {
  // The result points into `pixels_`, so a later resize can leave it dangling.
  return IndexedPicture{pixels_.data(), paddedWidth_, paddedHeight_, paddedWidth_, rgb};
}

}  // namespace minas
