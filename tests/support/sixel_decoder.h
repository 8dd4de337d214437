// Reads a sixel image back into 0xRRGGBB pixels, for the tests of the
// encoder: colour definitions in percent, colour selects, repeats, band
// returns and new bands.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace minas {

struct DecodedSixel {
  int width = 0, height = 0;          // from the raster attributes
  std::vector<std::uint32_t> pixels;  // 0xFF000000 where nothing was painted
  bool valid = false;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

DecodedSixel decodeSixel(std::string_view image);

}  // namespace minas
