// Writes the game's mark tile (TILE_MARK), in the board's palette, as a
// 16 x 16 binary PPM on standard output. tools/make_icons.sh scales it up to
// the desktop icon sizes.
#include <cstdio>

#include "graphics/board_palette.h"
#include "graphics/tiles.h"
#include "platform/render.h"

int main() {
  const minas::Tile& tile = minas::TILE_SET[minas::TILE_MARK];
  std::printf("P6\n%d %d\n255\n", minas::CELL_SIZE, minas::CELL_SIZE);
  for (const std::uint8_t index : tile.pixels) {
    for (int channel = 0; channel < 3; ++channel) {
      std::putchar(minas::expandIntensity(minas::boardPalette.bytes[index * 3 + channel]));
    }
  }
  return std::ferror(stdout) ? 1 : 0;
}
