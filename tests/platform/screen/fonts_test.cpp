#include "platform/screen/fonts/fonts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace minas {
namespace {

// Both tables seen the same way, so every check runs on each size.
struct Font {
  const char* name;
  int rows;
  const unsigned char* data;

  std::vector<unsigned char> glyph(int code) const {
    const unsigned char* first = data + code * rows;
    return {first, first + rows};
  }
};

const Font FONTS[] = {
    {"8x16", FONT_8X16_ROWS, &FONT_8X16[0][0]},
    {"8x8", FONT_8X8_ROWS, &FONT_8X8[0][0]},
};

bool isBlank(const std::vector<unsigned char>& glyph) {
  for (unsigned char row : glyph) {
    if (row != 0) {
      return false;
    }
  }
  return true;
}

constexpr unsigned char LEFT_COLUMN = 0x80;
constexpr unsigned char RIGHT_COLUMN = 0x01;

std::vector<bool> column(const std::vector<unsigned char>& glyph, unsigned char bit) {
  std::vector<bool> lit;
  for (unsigned char row : glyph) {
    lit.push_back((row & bit) != 0);
  }
  return lit;
}

TEST(Fonts, NulSpaceAndNoBreakSpaceAreBlank) {
  for (const Font& font : FONTS) {
    for (int code : {0x00, 0x20, 0xFF}) {
      EXPECT_TRUE(isBlank(font.glyph(code))) << font.name << " code " << code;
    }
  }
}

// A gap in a font's coverage shows as a blank glyph, and a font table that
// points a code at another character's glyph shows as two codes drawn alike.
TEST(Fonts, EveryOtherCodeHasAGlyphOfItsOwn) {
  for (const Font& font : FONTS) {
    std::set<std::vector<unsigned char>> seen;
    for (int code = 0; code < FONT_GLYPH_COUNT; ++code) {
      if (code == 0x00 || code == 0x20 || code == 0xFF) {
        continue;
      }
      const std::vector<unsigned char> glyph = font.glyph(code);
      EXPECT_FALSE(isBlank(glyph)) << font.name << " code " << code;
      EXPECT_TRUE(seen.insert(glyph).second) << font.name << " code " << code << " repeats a glyph";
    }
  }
}

// The block elements pin down the bit order: bit 7 is the leftmost pixel,
// the first byte the top row. (The VGA design's ▀ stops a row short of the
// middle, so only its top row and the lower half are checked.)
TEST(Fonts, BlockElementsFillTheirPartOfTheCell) {
  for (const Font& font : FONTS) {
    const int half = font.rows / 2;
    EXPECT_EQ(font.glyph(0xDF).front(), 0xFF) << font.name << " upper half";
    EXPECT_EQ(font.glyph(0xDC).front(), 0x00) << font.name << " lower half";
    for (int row = 0; row < font.rows; ++row) {
      EXPECT_EQ(font.glyph(0xDB)[row], 0xFF) << font.name << " full block, row " << row;
      EXPECT_EQ(font.glyph(0xDD)[row], 0xF0) << font.name << " left half, row " << row;
      EXPECT_EQ(font.glyph(0xDE)[row], 0x0F) << font.name << " right half, row " << row;
      if (row >= half) {
        EXPECT_EQ(font.glyph(0xDF)[row], 0x00) << font.name << " upper half, row " << row;
        EXPECT_EQ(font.glyph(0xDC)[row], 0xFF) << font.name << " lower half, row " << row;
      }
    }
  }
}

TEST(Fonts, HorizontalLineSpansTheCellOnOneRow) {
  for (const Font& font : FONTS) {
    int fullRows = 0;
    int otherInk = 0;
    const std::vector<unsigned char> line = font.glyph(0xC4);
    for (unsigned char row : line) {
      fullRows += row == 0xFF;
      otherInk += row != 0xFF && row != 0x00;
    }
    EXPECT_EQ(fullRows, 1) << font.name;
    EXPECT_EQ(otherInk, 0) << font.name;
  }
}

// Box pieces written next to each other form one line: an arm reaches the
// cell edge exactly where ─ / ═ (left, right) or │ / ║ (up, down) do, and
// an edge without an arm stays empty.
TEST(Fonts, BoxDrawingPiecesMeetTheirNeighbours) {
  enum Line { NONE, SINGLE, DOUBLE };
  struct Case {
    int code;
    Line up, down, left, right;
  };
  const Case cases[] = {
      {0xB3, SINGLE, SINGLE, NONE, NONE},      // │
      {0xC4, NONE, NONE, SINGLE, SINGLE},      // ─
      {0xDA, NONE, SINGLE, NONE, SINGLE},      // ┌
      {0xBF, NONE, SINGLE, SINGLE, NONE},      // ┐
      {0xC0, SINGLE, NONE, NONE, SINGLE},      // └
      {0xD9, SINGLE, NONE, SINGLE, NONE},      // ┘
      {0xC3, SINGLE, SINGLE, NONE, SINGLE},    // ├
      {0xB4, SINGLE, SINGLE, SINGLE, NONE},    // ┤
      {0xC2, NONE, SINGLE, SINGLE, SINGLE},    // ┬
      {0xC1, SINGLE, NONE, SINGLE, SINGLE},    // ┴
      {0xC5, SINGLE, SINGLE, SINGLE, SINGLE},  // ┼
      {0xBA, DOUBLE, DOUBLE, NONE, NONE},      // ║
      {0xCD, NONE, NONE, DOUBLE, DOUBLE},      // ═
      {0xC9, NONE, DOUBLE, NONE, DOUBLE},      // ╔
      {0xBB, NONE, DOUBLE, DOUBLE, NONE},      // ╗
      {0xC8, DOUBLE, NONE, NONE, DOUBLE},      // ╚
      {0xBC, DOUBLE, NONE, DOUBLE, NONE},      // ╝
      {0xCE, DOUBLE, DOUBLE, DOUBLE, DOUBLE},  // ╬
      {0xB5, SINGLE, SINGLE, DOUBLE, NONE},    // ╡
      {0xD6, NONE, DOUBLE, NONE, SINGLE},      // ╓
      {0xD8, SINGLE, SINGLE, DOUBLE, DOUBLE},  // ╪
      {0xD7, DOUBLE, DOUBLE, SINGLE, SINGLE},  // ╫
  };
  for (const Font& font : FONTS) {
    const std::vector<unsigned char> blank(font.rows, 0);
    const std::vector<unsigned char> verticals[] = {blank, font.glyph(0xB3), font.glyph(0xBA)};
    const std::vector<unsigned char> horizontals[] = {blank, font.glyph(0xC4), font.glyph(0xCD)};
    for (const Case& c : cases) {
      const std::vector<unsigned char> glyph = font.glyph(c.code);
      const std::string where = std::string(font.name) + " code " + std::to_string(c.code);
      EXPECT_EQ(glyph.front(), verticals[c.up].front()) << where << " top edge";
      EXPECT_EQ(glyph.back(), verticals[c.down].back()) << where << " bottom edge";
      EXPECT_EQ(column(glyph, LEFT_COLUMN), column(horizontals[c.left], LEFT_COLUMN)) << where << " left edge";
      EXPECT_EQ(column(glyph, RIGHT_COLUMN), column(horizontals[c.right], RIGHT_COLUMN)) << where << " right edge";
    }
  }
}

// 0xFA is the middle dot the game prints in rows, not the period or a
// bullet: a small mark clear of the top and bottom quarters of the cell.
TEST(Fonts, MiddleDotIsASmallMarkMidCell) {
  for (const Font& font : FONTS) {
    const std::vector<unsigned char> glyph = font.glyph(0xFA);
    int pixels = 0;
    for (int row = 0; row < font.rows; ++row) {
      for (int bit = 0; bit < FONT_GLYPH_WIDTH; ++bit) {
        if (glyph[row] & (0x80 >> bit)) {
          ++pixels;
          EXPECT_GE(row, font.rows / 4) << font.name;
          EXPECT_LT(row, font.rows - font.rows / 4) << font.name;
        }
      }
    }
    EXPECT_GE(pixels, 1) << font.name;
    EXPECT_LE(pixels, 4) << font.name;
  }
}

// The board's clock is cleared seven rows high before it is redrawn, so its
// characters must leave the last row of the 8x8 cell empty.
TEST(Fonts, ClockCharactersLeaveTheLastSmallRowEmpty) {
  for (int code : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':'}) {
    EXPECT_EQ(FONT_8X8[code][FONT_8X8_ROWS - 1], 0x00) << static_cast<char>(code);
  }
}

}  // namespace
}  // namespace minas
