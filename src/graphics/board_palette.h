// The colours of the game screen.
// The board draws only with indices 0 to 10; every other entry stays black.
#pragma once

#include <cstdint>

#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"

namespace minas {

inline constexpr std::uint8_t COLOR_BLACK = 0;
inline constexpr std::uint8_t COLOR_GREY = 1;
inline constexpr std::uint8_t COLOR_LIGHT_GREY = 2;
inline constexpr std::uint8_t COLOR_WHITE = 3;
inline constexpr std::uint8_t COLOR_DARK_RED = 4;
inline constexpr std::uint8_t COLOR_RED = 5;
inline constexpr std::uint8_t COLOR_BLUE = 6;
inline constexpr std::uint8_t COLOR_DARK_GREEN = 7;
inline constexpr std::uint8_t COLOR_DARK_BLUE = 8;
inline constexpr std::uint8_t COLOR_DARK_CYAN = 9;
inline constexpr std::uint8_t COLOR_DARK_MAGENTA = 10;
inline constexpr int BOARD_COLOR_COUNT = 11;

inline constexpr int PALETTE_BYTES = PALETTE_SIZE * 3;

// 256 red, green, blue triples of 6-bit intensities (0 to 63), entry n at
// bytes 3n to 3n + 2: the layout a VGA colour-register block takes.
struct PaletteTable {
  std::uint8_t bytes[PALETTE_BYTES] = {};
};

// The board's palette: entries 1 to 10 as the tiles want them, the rest 0.
extern const PaletteTable boardPalette;

// Loads the board palette into the surface.
void setBoardPalette();
// Loads all 256 entries of `table`, in one block from entry 0.
void applyPalette(const PaletteTable& table);

}  // namespace minas
