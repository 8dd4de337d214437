// Reading the game screen back as a player sees it: which tile a cell
// shows, where the arrow is, what text stands on the surface. Shared by the
// graphics and the game tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/minefield.h"
#include "graphics/cell_drawing.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/fonts/fonts.h"
#include "platform/screen/surface.h"

namespace minas {

// A cell far from the first, for a board of any size: (20, 20) on the board
// of 35 x 22.
inline constexpr int FAR_COLUMN = BOARD_COLUMNS - 15, FAR_ROW = BOARD_ROWS - 2;

// A board with mines exactly at `mines` and the neighbour counts written,
// counted here so that drawing tests need no game code.
inline Minefield fieldWithMines(std::initializer_list<std::pair<int, int>> mines) {
  Minefield field;
  for (auto [x, y] : mines) cellOf(field.content, x, y) = MINE;
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) {
      if (cellOf(field.content, x, y) == MINE) continue;
      for (auto [mx, my] : mines) {
        if (mx >= x - 1 && mx <= x + 1 && my >= y - 1 && my <= y + 1) ++cellOf(field.content, x, y);
      }
    }
  }
  return field;
}

inline bool cellShowsTile(int x, int y, int tile) {
  const Surface& s = graphicsSurface();
  for (int r = 0; r < CELL_SIZE; ++r) {
    for (int c = 0; c < CELL_SIZE; ++c) {
      if (s.pixel(cellLeft(x) + c, cellTop(y) + r) != TILE_SET[tile].pixels[r * CELL_SIZE + c]) return false;
    }
  }
  return true;
}

// The tile that cell (x, y) shows, or -1 for none of them.
inline int tileAt(int x, int y) {
  for (int t = 0; t < TILE_COUNT; ++t) {
    if (cellShowsTile(x, y, t)) return t;
  }
  return -1;
}

// Three pixels of the arrow's white fill, where no tile has white.
inline bool arrowShownAt(int x, int y) {
  const Surface& s = graphicsSurface();
  const int left = cellLeft(x), top = cellTop(y);
  return s.pixel(left + 6, top + 9) == 0 && s.pixel(left + 7, top + 11) == 3 && s.pixel(left + 10, top + 17) == 3 &&
         s.pixel(left + 14, top + 19) == 3;
}

// The characters of the 8 x 8 font drawn in `color` from (px, py) on; a
// block that matches no glyph reads as '?', an empty one as ' '.
inline std::string surfaceText(int px, int py, int length, int color) {
  const Surface& s = graphicsSurface();
  std::string text;
  for (int i = 0; i < length; ++i) {
    unsigned char rows[FONT_8X8_ROWS] = {};
    for (int r = 0; r < FONT_8X8_ROWS; ++r) {
      for (int c = 0; c < FONT_GLYPH_WIDTH; ++c) {
        if (s.pixel(px + i * 8 + c, py + r) == color) rows[r] |= static_cast<unsigned char>(0x80 >> c);
      }
    }
    char found = '?';
    for (int g = ' '; g < FONT_GLYPH_COUNT; ++g) {
      if (std::equal(rows, rows + FONT_8X8_ROWS, FONT_8X8[g])) {
        found = static_cast<char>(g);
        break;
      }
    }
    text += found;
  }
  return text;
}

inline std::vector<std::uint8_t> surfacePixels() {
  const Surface& s = graphicsSurface();
  return std::vector<std::uint8_t>(&s.pixels[0][0], &s.pixels[0][0] + SURFACE_WIDTH * SURFACE_HEIGHT);
}

// Names the first pixel that differs, so a failure says where to look.
inline ::testing::AssertionResult surfaceEquals(const std::vector<std::uint8_t>& expected) {
  const std::vector<std::uint8_t> now = surfacePixels();
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != expected[i]) {
      return ::testing::AssertionFailure() << "pixel (" << i % SURFACE_WIDTH << ", " << i / SURFACE_WIDTH << ") is "
                                           << int{now[i]} << ", expected " << int{expected[i]};
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace minas
