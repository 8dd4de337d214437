/*
 * Replays a sixel stream onto a pixel grid. It checks the envelope, takes the size from the raster
 * attributes and then walks the body with one index, which readNumber() moves along. `valid` is
 * set only at the end of the body, so an early return leaves it false.
 */
#include "support/sixel_decoder.h"

namespace minas {

namespace {

constexpr std::uint32_t UNPAINTED = 0xFF000000;

// Stops at the first non-digit and gives 0 if there was no digit; stepping over the separator is
// left to the caller.
int readNumber(std::string_view s, std::size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return n;
}

std::uint32_t fromPercent(int r, int g, int b) {
  // Adding 50 rounds to the nearest level: 50 percent gives 12800 / 100 = 128.
  const auto level = [](int p) { return static_cast<std::uint32_t>((p * 255 + 50) / 100); };
  return level(r) << 16 | level(g) << 8 | level(b);
}

}  // namespace

DecodedSixel decodeSixel(std::string_view image) {
  DecodedSixel d;
  const std::size_t q = image.find('q');
  if (image.substr(0, 2) != "\x1bP" || q == std::string_view::npos || image.substr(image.size() - 2) != "\x1b\\")
    return d;
  std::string_view body = image.substr(q + 1, image.size() - q - 3);
  std::size_t i = 0;
  if (body.empty() || body[0] != '"') return d;
  ++i;
  readNumber(body, i), ++i, readNumber(body, i), ++i;
  d.width = readNumber(body, i);
  ++i;
  d.height = readNumber(body, i);
  d.pixels.assign(static_cast<std::size_t>(d.width * d.height), UNPAINTED);
  std::uint32_t registers[256] = {};
  std::uint32_t color = 0;
  int x = 0, band = 0;
  while (i < body.size()) {
    const char c = body[i++];
    int count = 1;
    if (c == '#') {
      const int reg = readNumber(body, i);
      if (i < body.size() && body[i] == ';') {
        ++i;
        readNumber(body, i), ++i;
        const int r = readNumber(body, i);
        ++i;
        const int g = readNumber(body, i);
        ++i;
        const int b = readNumber(body, i);
        // A definition fills the register without selecting it; painting changes colour at the
        // next plain `#n`.
        registers[reg & 255] = fromPercent(r, g, b);
      } else {
        color = registers[reg & 255];
      }
      continue;
    }
    if (c == '$') {
      x = 0;
      continue;
    }
    if (c == '-') {
      x = 0;
      ++band;
      continue;
    }
    char sixel = c;
    if (c == '!') {
      count = readNumber(body, i);
      sixel = body[i++];
    }
    if (sixel < '?' || sixel > '~') return d;
    for (int k = 0; k < count; ++k, ++x) {
      // The lowest bit is the top pixel: 'A' is 65 - 63 = 2, which paints only the band's second
      // row. Clear bits leave earlier colours standing, so passes after '$' can overlay.
      for (int bit = 0; bit < 6; ++bit) {
        const int y = band * 6 + bit;
        if (((sixel - '?') >> bit & 1) == 0) continue;
        if (x >= d.width || y >= d.height) return d;  // painted outside its raster
        d.pixels[static_cast<std::size_t>(y * d.width + x)] = color;
      }
    }
  }
  d.valid = true;
  return d;
}

}  // namespace minas
