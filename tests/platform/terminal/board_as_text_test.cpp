// The board's own looks (graphics/board_text_styles.cpp) as the terminal
// shows them, judged by the colour a player sees in each cell: a shade as
// the mix of its two colours, a blank as its background.
#include <gtest/gtest.h>

#include <cmath>

#include "board/minefield.h"
#include "graphics/board_text_styles.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/present/render.h"
#include "platform/screen/surface.h"
#include "platform/terminal/terminal_canvas.h"
#include "platform/terminal/text_board.h"

namespace minas {
namespace {

// Where the text board puts cell (0, 0): the board, two columns a cell,
// centred on the canvas under the row of texts.
constexpr int LEFT = (CANVAS_COLUMNS - 2 * BOARD_COLUMNS) / 2, TOP = 1;

std::uint32_t rgbOfTerminalColor(std::uint32_t color) {
  if (color >= 0x1000000u) return color & 0xFFFFFF;
  if (color >= 0x100u) {
    const int n = static_cast<int>(color & 0xFF);
    if (n >= 232) return static_cast<std::uint32_t>((8 + 10 * (n - 232)) * 0x010101);
    static constexpr int LEVELS[6] = {0, 95, 135, 175, 215, 255};
    const int c = n - 16;
    return static_cast<std::uint32_t>(LEVELS[c / 36] << 16 | LEVELS[c / 6 % 6] << 8 | LEVELS[c % 6]);
  }
  static constexpr int PC_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return TEXT_COLOR_RGB[PC_OF_ANSI[color & 7] + (color & 8)];
}

// How much of the cell the glyph covers.
double ink(char32_t ch) {
  switch (ch) {
    case U' ':
      return 0;
    case U'░':
      return 0.25;
    case U'▒':
      return 0.5;
    default:
      return 0.2;  // a digit, a mark
  }
}

struct Seen {
  double r, g, b;
};

// The colour of one canvas cell as seen from a little way off.
Seen seen(const TerminalCell& cell) {
  std::uint32_t fg = rgbOfTerminalColor(cell.foreground), bg = rgbOfTerminalColor(cell.background);
  if (cell.flags & CELL_REVERSE) std::swap(fg, bg);
  const double k = ink(cell.ch);
  const auto mix = [&](int shift) { return k * (fg >> shift & 0xFF) + (1 - k) * (bg >> shift & 0xFF); };
  return Seen{mix(16), mix(8), mix(0)};
}

double apart(const Seen& a, const Seen& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Clearly apart, though not necessarily far: a fifth of the way from black
// to white.
constexpr double DISTINCT = 50;

class BoardAsTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openGraphics("SVGA256", 2);
    defineBoardGrid();
    const int tiles[] = {TILE_COVERED, TILE_EMPTY, TILE_MARK, TILE_DIGIT_1};
    for (int i = 0; i < 4; ++i) setGridTag(i, 0, boardCellTag(tiles[i]));
    canvas.rows = 24;
  }
  void TearDown() override { closeGraphics(); }

  const TerminalCell& cellShown(int column) const { return canvas.cells[TOP][LEFT + 2 * column]; }

  void draw(ColorDepth depth) {
    drawSurfaceAsText(SurfaceRecords{&graphicsSurface(), &surfaceGrid(), &surfaceTexts(), &console}, depth, canvas);
  }

  TextScreen console;
  TerminalCanvas canvas;
};

// Covered, uncovered and marked cells each unlike the others, and the arrow
// on each unlike every cell without it.
TEST_F(BoardAsTextTest, CoveredUncoveredMarkedAndTheArrowAreTellableApartInEveryColourDepth) {
  const char* names[] = {"covered", "uncovered", "marked", "a digit"};
  for (ColorDepth depth : {ColorDepth::SIXTEEN, ColorDepth::TWO_FIFTY_SIX, ColorDepth::TRUE_COLOR}) {
    SCOPED_TRACE(static_cast<int>(depth));
    setGridPointer(-1, -1);
    draw(depth);
    Seen plain[4];
    for (int i = 0; i < 4; ++i) plain[i] = seen(cellShown(i));
    EXPECT_GT(apart(plain[0], plain[1]), DISTINCT) << "covered and uncovered cells look alike";
    EXPECT_GT(apart(plain[0], plain[2]), DISTINCT) << "covered and marked cells look alike";
    EXPECT_GT(apart(plain[1], plain[2]), DISTINCT) << "uncovered and marked cells look alike";
    for (int pointed = 0; pointed < 4; ++pointed) {
      setGridPointer(pointed, 0);
      draw(depth);
      const Seen arrow = seen(cellShown(pointed));
      for (int i = 0; i < 4; ++i) {
        EXPECT_GT(apart(arrow, plain[i]), DISTINCT) << "the arrow on " << names[pointed] << " looks like " << names[i];
      }
    }
  }
}

// With no colours: the characters tell the cells apart, and the arrow is
// the one cell in reverse video, seen on a covered cell too.
TEST_F(BoardAsTextTest, WithoutColoursGlyphsAndReverseVideoTellThemApart) {
  setGridPointer(-1, -1);
  draw(ColorDepth::NONE);
  char32_t glyphs[4];
  for (int i = 0; i < 4; ++i) {
    glyphs[i] = cellShown(i).ch;
    EXPECT_EQ(cellShown(i).flags, 0);
    for (int j = 0; j < i; ++j) EXPECT_NE(glyphs[i], glyphs[j]) << i << " and " << j;
  }
  for (int pointed = 0; pointed < 4; ++pointed) {
    setGridPointer(pointed, 0);
    draw(ColorDepth::NONE);
    EXPECT_EQ(cellShown(pointed).flags, CELL_REVERSE);
    const Seen arrow = seen(cellShown(pointed));
    for (int i = 0; i < 4; ++i) {
      EXPECT_GT(apart(arrow, seen(TerminalCell{glyphs[i], ansiColor(7), ansiColor(0), 0})), DISTINCT)
          << "the arrow on cell " << pointed << " looks like cell " << i;
    }
  }
}

}  // namespace
}  // namespace minas
