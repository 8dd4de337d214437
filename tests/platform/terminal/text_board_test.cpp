/*
 * Checks how a graphics surface with a board grid is turned into terminal character cells, and how
 * colours and colour depth are chosen for the terminal. The fixture sets up the surface, a 35 by
 * 22 grid and its styles through free functions; a test then changes tags, pointer or texts and
 * calls draw(), which hands those records and the console to drawSurfaceAsText. Nothing reaches
 * the canvas until draw() runs, so it must follow the changes and precede the expectations. The
 * last two tests call the colour functions directly and draw nothing.
 */
#include "platform/terminal/text_board.h"

#include <gtest/gtest.h>

#include "platform/console/screen_calls.h"
#include "platform/terminal/text_writer.h"
#include "platform/text/cp437.h"

namespace minas {
namespace {

constexpr std::uint32_t COVERED_RGB = 0x808080;
constexpr std::uint32_t DIGIT_RGB = 0x0000FF;
constexpr std::uint32_t POINTED_RGB = 0xFFFF00;

class TextBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openGraphics("SVGA256", 2);
    // Components run from 0 to 63, as in the VGA's palette registers; the tests expect 63 to come
    // out as 0xFF, so index 2 is 0xFFFF00.
    const std::uint8_t palette[] = {0, 0, 0, 63, 63, 63, 63, 63, 0};  // black, white, yellow
    loadPalette(0, 3, palette);
    defineSurfaceGrid(39, 55, 16, 16, 35, 22);
    // Each style holds two looks, the plain one and then the one under the pointer; a look is two
    // code page 437 characters, one per terminal column, with foreground and background.
    defineGridStyle(1, GridStyle{{{'\xB0', '\xB0'}, COVERED_RGB, 0x404040}, {{'\xB1', '\xB1'}, 0, POINTED_RGB}});
    defineGridStyle(2, GridStyle{{{'3', ' '}, DIGIT_RGB, 0xC0C0C0}, {{'3', ' '}, 0, POINTED_RGB}});
    // Every tag is written, so a 2 that one test sets cannot carry over into the next.
    for (int row = 0; row < 22; ++row) {
      for (int column = 0; column < 35; ++column) setGridTag(column, row, 1);
    }
    for (auto& row : console.cells) {
      for (TextCell& cell : row) cell = TextCell{' ', 7};
    }
    // One row of texts, 22 of grid and one more of texts fill exactly 24.
    canvas.rows = 24;
  }

  void draw(ColorDepth depth = ColorDepth::TRUE_COLOR) {
    drawSurfaceAsText(SurfaceRecords{&graphicsSurface(), &surfaceGrid(), &surfaceTexts(), &console}, depth, canvas);
  }

  // Characters only, over the half-open range [from, to); colours and flags are checked on the
  // cells themselves.
  std::u32string row(int r, int from, int to) {
    std::u32string s;
    for (int c = from; c < to; ++c) s += canvas.cells[r][c].ch;
    return s;
  }

  TextScreen console;
  TerminalCanvas canvas;
};

TEST_F(TextBoardTest, EachCellIsTwoColumnsInItsStyleTheBoardCentredBetweenTheTextRows) {
  setGridTag(0, 0, 2);
  setGridTag(34, 21, 2);
  draw();
  // 35 cells of 2 columns from column 5; rows 1 to 22.
  EXPECT_EQ(row(1, 5, 9), U"3 ░░");
  EXPECT_EQ(canvas.cells[1][5].foreground, trueColor(DIGIT_RGB));
  EXPECT_EQ(canvas.cells[1][5].background, trueColor(0xC0C0C0));
  EXPECT_EQ(row(22, 71, 75), U"░░3 ");
  EXPECT_EQ(row(1, 4, 5), U" ");
  EXPECT_EQ(row(1, 75, 76), U" ");
  EXPECT_EQ(row(0, 5, 7), U"  ") << "the row above holds only texts";
  EXPECT_EQ(row(23, 5, 7), U"  ");
}

// Without colours the pointer's look is in reverse video; with them, in
// its own colours.
TEST_F(TextBoardTest, ThePointersCellTakesItsStylesLookUnderThePointer) {
  setGridPointer(2, 3);
  // All depths draw into the same canvas, NONE first, so the later passes also prove that
  // CELL_REVERSE is cleared again.
  for (ColorDepth depth : {ColorDepth::NONE, ColorDepth::SIXTEEN, ColorDepth::TRUE_COLOR}) {
    draw(depth);
    const bool colours = depth != ColorDepth::NONE;
    // Grid cell (2, 3) starts at column 5 + 2 * 2 = 9 on row 1 + 3 = 4; column 11 already belongs
    // to its neighbour.
    EXPECT_EQ(row(4, 9, 12), U"▒▒░");
    EXPECT_EQ(canvas.cells[4][9].flags, colours ? 0 : CELL_REVERSE);
    EXPECT_EQ(canvas.cells[4][10].flags, colours ? 0 : CELL_REVERSE);
    EXPECT_EQ(canvas.cells[4][11].flags, 0);
    EXPECT_EQ(canvas.cells[4][9].background, colours ? terminalColorOf(POINTED_RGB, depth) : ansiColor(0));
    EXPECT_EQ(canvas.cursor, CursorShape::HIDDEN);
  }
}

TEST_F(TextBoardTest, SurfaceTextsAndConsoleTextStandAboveAndBelow) {
  setColor(1);
  outTextXY(0, 0, "Minas: 12"_cp);
  setColor(2);
  // The surface's 640 pixels over 80 columns make 8 a column: 430 / 8 = 53.75, which is expected
  // at column 54.
  outTextXY(430, 0, "credit"_cp);
  setColor(1);
  // The grid ends at pixel 55 + 22 * 16 = 407, so a text at 449 lies below it and goes to row 23.
  moveTo(0, 449);
  outText("00:01:02"_cp);
  const std::string_view message = "¡¡¡BOUMMM!!!"_cp;
  // In code page 437 each character is one byte, so the index is also the column offset: 12
  // characters fill columns 33 to 44.
  for (std::size_t i = 0; i < message.size(); ++i) {
    console.cells[0][33 + i] = TextCell{static_cast<std::uint8_t>(message[i]), 12};
  }
  draw();
  EXPECT_EQ(row(0, 0, 9), U"Minas: 12");
  EXPECT_EQ(canvas.cells[0][0].foreground, trueColor(0xFFFFFF));
  EXPECT_EQ(row(0, 54, 60), U"credit");
  EXPECT_EQ(canvas.cells[0][54].foreground, trueColor(0xFFFF00));
  EXPECT_EQ(row(0, 33, 45), U"¡¡¡BOUMMM!!!");
  EXPECT_EQ(canvas.cells[0][33].foreground, terminalTextColor(12));
  EXPECT_EQ(row(23, 0, 8), U"00:01:02");
}

// A terminal of 23 rows (tmux's pane under its status line) has no row
// below the grid: the clock joins the status line above it, in the first
// gap that holds it, and the grid keeps all its rows.
TEST_F(TextBoardTest, WithTwentyThreeRowsTheTextsBelowTheGridJoinTheRowAbove) {
  setColor(1);
  outTextXY(0, 0, "Quedan: 12"_cp);
  outTextXY(430, 0, "credit"_cp);
  setColor(2);
  moveTo(0, 449);
  outText("00:01:02"_cp);
  setGridTag(34, 21, 2);
  canvas.rows = 23;
  draw();
  // "Quedan: 12" fills columns 0 to 9; a blank follows, and the clock takes 11 to 18, well before
  // "credit" at 54.
  EXPECT_EQ(row(0, 0, 20), U"Quedan: 12 00:01:02 ");
  EXPECT_EQ(canvas.cells[0][11].foreground, trueColor(0xFFFF00));
  EXPECT_EQ(row(0, 54, 60), U"credit");
  EXPECT_EQ(row(22, 71, 75), U"░░3 ") << "the grid's last row is the terminal's last";
  int x = 0, y = 0;
  // The way back from terminal to surface: column 73 is grid column (73 - 5) / 2 = 34, row 22 is
  // grid row 21, and the pixel given is the middle of that cell.
  ASSERT_TRUE(textBoardPixel(surfaceGrid(), 23, 73, 22, x, y));
  EXPECT_EQ(x, 39 + 34 * 16 + 8);
  EXPECT_EQ(y, 55 + 21 * 16 + 8);
}

TEST_F(TextBoardTest, ATextClearedFromTheSurfaceIsGone) {
  setColor(1);
  outTextXY(0, 0, "Minas: 12"_cp);
  // Painting pixels with colour 0 is all that removes the text here; no text call is made.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 640; ++x) putPixel(x, y, 0);
  }
  draw();
  EXPECT_EQ(row(0, 0, 9), U"         ");
}

// In the 256-colour palette the cube starts at 16 with six levels a channel, so pure red is 16 + 5
// * 36 = 196; the greys start at 232 in steps of 10 from 8, so 0x80 = 8 + 12 * 10 gives 244.
TEST_F(TextBoardTest, ColoursFollowWhatTheTerminalShows) {
  struct Case {
    std::uint32_t rgb;
    ColorDepth depth;
    std::uint32_t expected;
  } cases[] = {
      {0x123456, ColorDepth::TRUE_COLOR, trueColor(0x123456)},
      {0xFF0000, ColorDepth::TWO_FIFTY_SIX, indexedColor(196)},
      {0x808080, ColorDepth::TWO_FIFTY_SIX, indexedColor(244)},
      {0x5F87AF, ColorDepth::TWO_FIFTY_SIX, indexedColor(16 + 1 * 36 + 2 * 6 + 3)},
      {0xFFFFFF, ColorDepth::SIXTEEN, ansiColor(15)},
      {0x0000A0, ColorDepth::SIXTEEN, ansiColor(4)},
      {0xB05000, ColorDepth::SIXTEEN, ansiColor(3)},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalColorOf(c.rgb, c.depth), c.expected) << std::hex << c.rgb;
}

// The colours the terminal's description gives; a terminal without one by
// its name, as an xterm; COLORTERM only where there are colours at all.
TEST_F(TextBoardTest, TheColourDepthIsTheDescriptionsThenTheEnvironments) {
  // A count of -1 stands for a missing description, unlike 0, which says there are no colours and
  // which COLORTERM cannot raise.
  struct Case {
    int colors;
    const char *term, *colorTerm;
    ColorDepth expected;
  } cases[] = {
      {256, "xterm-256color", nullptr, ColorDepth::TWO_FIFTY_SIX},
      {256, "xterm-256color", "truecolor", ColorDepth::TRUE_COLOR},
      {8, "tmux", "24bit", ColorDepth::TRUE_COLOR},
      {8, "xterm", nullptr, ColorDepth::SIXTEEN},
      {0, "vt100", nullptr, ColorDepth::NONE},
      {0, "xterm-mono", "truecolor", ColorDepth::NONE},
      {1 << 24, "xterm-direct", nullptr, ColorDepth::TRUE_COLOR},
      {-1, "foot-256color", nullptr, ColorDepth::TWO_FIFTY_SIX},
      {-1, "unknown", nullptr, ColorDepth::SIXTEEN},
      {-1, nullptr, nullptr, ColorDepth::SIXTEEN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorDepthOf(c.colors, c.term, c.colorTerm), c.expected) << (c.term ? c.term : "(none)");
  }
}

}  // namespace
}  // namespace minas
