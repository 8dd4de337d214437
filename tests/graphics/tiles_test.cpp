/*
 * Walks the eight number tiles pixel by pixel and checks that the digit's rows hold exactly the
 * grey face and that digit's own colour, while the other pixels match the empty tile.
 */
#include "graphics/tiles.h"

#include <gtest/gtest.h>

#include <set>

#include "graphics/board_palette.h"

namespace minas {
namespace {

TEST(TilesTest, EachDigitHasItsOwnColourOnTheFlatFace) {
  const std::uint8_t digitColor[8] = {COLOR_BLUE,     COLOR_DARK_GREEN, COLOR_RED,          COLOR_DARK_BLUE,
                                      COLOR_DARK_RED, COLOR_DARK_CYAN,  COLOR_DARK_MAGENTA, COLOR_BLACK};
  for (int n = 1; n <= 8; ++n) {
    const Tile& tile = TILE_SET[TILE_DIGIT_1 + n - 1];
    std::set<int> inDigit;
    for (int r = 0; r < CELL_SIZE; ++r) {
      for (int c = 0; c < CELL_SIZE; ++c) {
        const int p = tile.pixels[r * CELL_SIZE + c];
        // The last column and row are compared with the empty tile, so their colour never enters
        // the digit's set.
        const bool edge = c == CELL_SIZE - 1 || r == CELL_SIZE - 1;
        if (r >= 3 && r <= 11 && !edge) {
          inDigit.insert(p);
        } else {
          // Outside the digit every number tile is the flat face.
          EXPECT_EQ(p, TILE_SET[TILE_EMPTY].pixels[r * CELL_SIZE + c]) << "digit " << n << " at " << c << ", " << r;
        }
      }
    }
    EXPECT_EQ(inDigit, (std::set<int>{COLOR_LIGHT_GREY, digitColor[n - 1]})) << "digit " << n;
  }
}

}  // namespace
}  // namespace minas
