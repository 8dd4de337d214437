// A part of an indexed picture as one sixel image: each colour in use
// becomes a colour register of its own, so the picture is shown exactly
// (up to sixel's percentages) with up to 256 colours in one image. Each
// band of six rows is first painted whole in its commonest colour, in one
// run, and the other colours paint their own pixels over it: most of a
// band's bytes would go to the commonest colour's gaps. Written straight
// over the indices rather than through libsixel: no quantising to undo, and
// about twice as fast.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/dirty_regions.h"
#include "platform/terminal/indexed_picture.h"

namespace minas {

// What the board needs, and what a terminal must offer for sixel to be used.
inline constexpr int SIXEL_REGISTERS = 256;

class SixelEncoder {
 public:
  // Appends the image of `area` (pixels of `picture`), to be shown with
  // its top left corner at the terminal's cursor.
  void encode(const IndexedPicture& picture, DirtyRect area, std::string& out);

 private:
  // Defines a register for each colour the area uses.
  void assignRegisters(const IndexedPicture& picture, DirtyRect area, std::string& out);

  // The register of each colour index in this image, -1 unused.
  std::vector<int> registerOf_;
  std::vector<std::uint32_t> registerColor_;
  // Sixel bits of each register in the current band, by column.
  std::vector<std::uint8_t> bits_;
  std::vector<std::uint8_t> inBand_;
};

}  // namespace minas
