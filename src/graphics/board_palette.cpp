#include "graphics/board_palette.h"

namespace minas {

namespace {

struct BoardColor {
  std::uint8_t index, red, green, blue;
};

// The dark colours are 31, half of full intensity rounded down; the grey is
// 32, a shade lighter than they are.
constexpr BoardColor BOARD_COLORS[] = {
    {COLOR_GREY, 32, 32, 32},        {COLOR_LIGHT_GREY, 48, 48, 48}, {COLOR_WHITE, 63, 63, 63},
    {COLOR_DARK_RED, 31, 0, 0},      {COLOR_RED, 63, 0, 0},          {COLOR_BLUE, 0, 0, 63},
    {COLOR_DARK_GREEN, 0, 31, 0},    {COLOR_DARK_BLUE, 0, 0, 31},    {COLOR_DARK_CYAN, 0, 31, 31},
    {COLOR_DARK_MAGENTA, 31, 0, 31},
};
static_assert(sizeof BOARD_COLORS / sizeof BOARD_COLORS[0] == BOARD_COLOR_COUNT - 1,
              "every board colour but black is listed");

consteval PaletteTable makeBoardPalette() {
  PaletteTable table;
  for (const BoardColor& c : BOARD_COLORS) {
    table.bytes[c.index * 3] = c.red;
    table.bytes[c.index * 3 + 1] = c.green;
    table.bytes[c.index * 3 + 2] = c.blue;
  }
  return table;
}

}  // namespace

// Fixed at compile time: the entries the game writes never change, so the
// table is plain constant data.
constexpr PaletteTable boardPalette = makeBoardPalette();

void setBoardPalette() { applyPalette(boardPalette); }

void applyPalette(const PaletteTable& table) { loadPalette(0, PALETTE_SIZE, table.bytes); }

}  // namespace minas
