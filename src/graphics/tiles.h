// The 13 pictures a board cell can show, 16 x 16 palette indices each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace minas {

inline constexpr int CELL_SIZE = 16;

// Row by row from the top: pixel (column c, row r) is pixels[r * 16 + c].
// Every byte is drawn; no value stands for transparency.
struct Tile {
  std::uint8_t pixels[CELL_SIZE * CELL_SIZE] = {};
};

inline constexpr int TILE_COVERED = 0;
inline constexpr int TILE_EMPTY = 1;
inline constexpr int TILE_MARK = 2;
inline constexpr int TILE_MINE = 3;
inline constexpr int TILE_DIGIT_1 = 4;  // TILE_DIGIT_1 + n - 1 shows the digit n, 1 to 8
inline constexpr int TILE_DIGIT_8 = 11;
inline constexpr int TILE_WRONG_MARK = 12;
inline constexpr int TILE_COUNT = 13;

extern const Tile TILE_SET[TILE_COUNT];

// Only reached for a character that is not a board colour: the call is not
// a constant expression, so the compilation stops there.
void tileDigitOutsideBoardColors();

// A tile from 16 rows of 16 hexadecimal digits, one palette index a digit
// ("A" is 10, the highest board colour).
// Turned into pixels by the compiler, so the picture can stay readable in
// the source; a row of the wrong length or a stray character does not build.
template <std::size_t... Lengths>
consteval Tile tileFromRows(const char (&... rows)[Lengths]) {
  static_assert(sizeof...(Lengths) == CELL_SIZE, "a tile has 16 rows");
  static_assert(((Lengths == CELL_SIZE + 1) && ...), "every tile row has 16 digits");
  Tile tile;
  int n = 0;
  const auto addRow = [&](const char* row) {
    for (int c = 0; c < CELL_SIZE; ++c) {
      const char d = row[c];
      if (d >= '0' && d <= '9') {
        tile.pixels[n++] = static_cast<std::uint8_t>(d - '0');
      } else if (d == 'A') {
        tile.pixels[n++] = 10;
      } else {
        tileDigitOutsideBoardColors();
      }
    }
  };
  (addRow(rows), ...);
  return tile;
}

}  // namespace minas
