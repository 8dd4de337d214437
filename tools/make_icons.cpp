// Writes the game's icon, its mark tile in the board's palette, to standard
// output, in the form named by the argument:
//   ppm        a 16 x 16 binary PPM, which tools/make_icons.sh scales up to
//              the PNG sizes
//   svg        the scalable icon: one square a pixel, in the tile's colours
//   symbolic   the symbolic icon: the squares of the flag and its pole (the
//              pixels where the mark tile differs from the covered cell) in
//              one colour, which the desktop recolours
#include <cstdio>
#include <cstring>

#include "graphics/mark_icon.h"
#include "graphics/tiles.h"

namespace {

constexpr int SIZE = minas::WindowIcon::SIZE;
// The ink of symbolic icons; desktops recolour it to their text colour.
constexpr const char* SYMBOLIC_INK = "#2e3436";

bool writePpm(const minas::WindowIcon& icon) {
  std::printf("P6\n%d %d\n255\n", SIZE, SIZE);
  std::fwrite(icon.rgb, 1, sizeof icon.rgb, stdout);
  return true;
}

// One rectangle for each run of pixels of the same colour within a row, so
// that no seam shows between squares at any scale.
template <typename Colour>
void writeSvg(Colour colourAt) {
  std::printf(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
      "shape-rendering=\"crispEdges\">\n",
      SIZE, SIZE, SIZE, SIZE);
  char colour[8], next[8];
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE;) {
      if (!colourAt(x, y, colour)) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < SIZE && colourAt(end, y, next) && std::strcmp(next, colour) == 0) ++end;
      std::printf("  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", x, y, end - x, colour);
      x = end;
    }
  }
  std::printf("</svg>\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* form = argc > 1 ? argv[1] : "ppm";
  const minas::WindowIcon icon = minas::markIcon();
  if (std::strcmp(form, "ppm") == 0) {
    writePpm(icon);
  } else if (std::strcmp(form, "svg") == 0) {
    writeSvg([&](int x, int y, char* colour) {
      const unsigned char* rgb = icon.rgb + (y * SIZE + x) * 3;
      std::snprintf(colour, 8, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
      return true;
    });
  } else if (std::strcmp(form, "symbolic") == 0) {
    const minas::Tile& mark = minas::TILE_SET[minas::TILE_MARK];
    const minas::Tile& covered = minas::TILE_SET[minas::TILE_COVERED];
    writeSvg([&](int x, int y, char* colour) {
      std::snprintf(colour, 8, "%s", SYMBOLIC_INK);
      return mark.pixels[y * SIZE + x] != covered.pixels[y * SIZE + x];
    });
  } else {
    std::fprintf(stderr, "usage: make_icons [ppm|svg|symbolic]\n");
    return 2;
  }
  return std::ferror(stdout) ? 1 : 0;
}
