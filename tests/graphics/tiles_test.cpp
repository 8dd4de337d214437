#include "graphics/tiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/board_palette.h"

namespace minas {
namespace {

// A row of a tile as its 16 hexadecimal digits.
std::string tileRow(int tile, int row) {
  std::string text;
  for (int c = 0; c < CELL_SIZE; ++c) text += "0123456789A"[TILE_SET[tile].pixels[row * CELL_SIZE + c]];
  return text;
}

TEST(TilesTest, RowsAreThePicturesGiven) {
  struct Case {
    int tile, row;
    const char* digits;
  };
  const Case cases[] = {
      {TILE_COVERED, 0, "3333333333333330"},   {TILE_COVERED, 1, "3222222222222210"},
      {TILE_COVERED, 14, "3111111111111110"},  {TILE_COVERED, 15, "0000000000000000"},
      {TILE_EMPTY, 0, "2222222222222222"},     {TILE_EMPTY, 13, "2222222222222220"},
      {TILE_EMPTY, 15, "2020202020202020"},    {TILE_MARK, 3, "3222555542222210"},
      {TILE_MARK, 12, "3222210000012210"},     {TILE_MINE, 6, "2222103000122222"},
      {TILE_MINE, 7, "2210000000001220"},      {TILE_DIGIT_1, 11, "2222266666622220"},
      {TILE_DIGIT_1 + 6, 3, "2222AAAAAAA22220"}, {TILE_DIGIT_8, 4, "2222002220022222"},
      {TILE_WRONG_MARK, 9, "2222255445522220"}, {TILE_WRONG_MARK, 15, "2020202020202020"},
  };
  for (const Case& c : cases) EXPECT_EQ(tileRow(c.tile, c.row), c.digits) << "tile " << c.tile << ", row " << c.row;
}

TEST(TilesTest, EachDigitHasItsOwnColourOnTheFlatFace) {
  const std::uint8_t digitColor[8] = {COLOR_BLUE,     COLOR_DARK_GREEN, COLOR_RED,       COLOR_DARK_BLUE,
                                      COLOR_DARK_RED, COLOR_DARK_CYAN,  COLOR_DARK_MAGENTA, COLOR_BLACK};
  for (int n = 1; n <= 8; ++n) {
    const Tile& tile = TILE_SET[TILE_DIGIT_1 + n - 1];
    std::set<int> inDigit;
    for (int r = 0; r < CELL_SIZE; ++r) {
      for (int c = 0; c < CELL_SIZE; ++c) {
        const int p = tile.pixels[r * CELL_SIZE + c];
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
