// A part of an indexed picture as one sixel image: each palette index in
// use becomes a colour register, so the picture is shown exactly (up to
// sixel's percentages). Written straight over the indices rather than
// through libsixel: no quantising to undo, and about twice as fast.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dirty_regions.h"
#include "platform/terminal/indexed_picture.h"

namespace minas {

class SixelEncoder {
 public:
  // Appends the image of `area` (pixels of `picture`), to be shown with
  // its top left corner at the terminal's cursor.
  void encode(const IndexedPicture& picture, DirtyRect area, std::string& out);

 private:
  // Sixel bits of each index in the current band, by column.
  std::vector<std::uint8_t> bits_;
  std::vector<std::uint8_t> inBand_;
};

}  // namespace minas
