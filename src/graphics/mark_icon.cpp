/*
 * Builds the window icon by looking up each pixel of the mark tile in the board palette.
 */
#include "graphics/mark_icon.h"

#include "graphics/board_palette.h"
#include "graphics/tiles.h"
#include "platform/present/render.h"

namespace minas {

static_assert(WindowIcon::SIZE == CELL_SIZE, "the icon is one tile");

WindowIcon markIcon() {
  WindowIcon icon;
  const Tile& tile = TILE_SET[TILE_MARK];
  int n = 0;
  for (const std::uint8_t index : tile.pixels) {
    for (int channel = 0; channel < 3; ++channel) {
      // Index 5 reads bytes 15 to 17: 63, 0, 0.
      icon.rgb[n++] = expandIntensity(boardPalette.bytes[index * 3 + channel]);
    }
  }
  return icon;
}

}  // namespace minas
