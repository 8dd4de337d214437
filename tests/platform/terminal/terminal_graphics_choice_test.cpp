/*
 * Checks how the terminal graphics choose between kitty, sixel and plain text, and where the
 * picture and its changed parts land on the terminal. The mode test calls chooseGraphics on its
 * own; the placement tests share a full-size frame and a sixel terminal with 256 registers. In
 * those, choose() comes first, since the picture's area follows from the terminal's size, and
 * show() then appends escape sequences to a string whose bytes are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/present/render.h"
#include "platform/terminal/terminal_graphics.h"

namespace minas {
namespace {

TEST(TerminalGraphicsTest, KittyWhereItAnsweredElseSixelWith256RegistersElseText) {
  struct Case {
    bool kitty, sixel;
    int registers;
    bool tmux;
    GraphicsMode expected;
  } cases[] = {
      {true, true, 256, false, GraphicsMode::KITTY},
      {false, true, 256, false, GraphicsMode::SIXEL},
      {false, true, 1024, false, GraphicsMode::SIXEL},
      {false, true, 16, false, GraphicsMode::NONE},  // a VT340's own 16 registers
      {false, true, 0, false, GraphicsMode::NONE},   // registers not told
      {false, false, 256, false, GraphicsMode::NONE},
      // Inside tmux: the terminal around it, sixel through the passthrough.
      {true, true, 256, true, GraphicsMode::SIXEL},
      {true, false, 0, true, GraphicsMode::NONE},
  };
  // Kitty needs no register count, but inside tmux it does not count at all: with kitty alone
  // there the answer is NONE.
  for (const Case& c : cases) {
    TerminalCapabilities caps;
    caps.kitty = c.kitty;
    caps.sixel = c.sixel;
    caps.colorRegisters = c.registers;
    EXPECT_EQ(chooseGraphics(caps, c.tmux), c.expected) << c.kitty << c.sixel << c.registers << c.tmux;
  }
}

class GraphicsPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caps.sixel = true;
    caps.colorRegisters = 256;
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
      for (int x = 0; x < SURFACE_WIDTH; ++x) frame->index[y][x] = static_cast<std::uint16_t>((x / 16 + y / 16) % 7);
    }
    frame->width = SURFACE_WIDTH;
    frame->height = SURFACE_HEIGHT;
    update.surfaceOpen = true;
    // A plain pointer into `frame`, which is declared before `update` and so outlives it.
    update.rendered = frame.get();
  }
  TerminalCapabilities caps;
  std::unique_ptr<Frame> frame = std::make_unique<Frame>();
  ScreenUpdate update;
};

TEST_F(GraphicsPlacementTest, OneToOneWhereTheTextAreaHasRoomCentredOnCells) {
  TerminalGraphics g;
  g.choose(caps, false, TerminalSize{120, 40, 960, 640});
  ASSERT_TRUE(g.active());
  // 8 x 16 cells; the last row left free: (960 - 640) / 2 = 160 = 20 cells,
  // (640 - 16 - 480) / 2 = 72, so 4 rows.
  const Letterbox area = g.pictureArea();
  EXPECT_EQ(area.left, 160);
  EXPECT_EQ(area.top, 64);
  EXPECT_EQ(area.width, 640);
  EXPECT_EQ(area.height, 480);
  std::string out;
  g.show(update, out);
  // Cursor positions count from 1, row first: 64 / 16 + 1 = 5 and 160 / 8 + 1 = 21.
  EXPECT_EQ(out.rfind("\x1b[5;21H\x1bP", 0), 0u) << "the whole picture first, at its top left cell";
}

TEST_F(GraphicsPlacementTest, ASmallerTextAreaGetsTheLargestFourByThreeInWholePixelsATile) {
  TerminalGraphics g;
  g.choose(caps, false, TerminalSize{80, 24, 640, 384});
  // The frame is 40 x 30 tiles of 16 pixels: 368 / 30 leaves 12 whole pixels a tile, and 40 x 12 =
  // 480 fits in the 640 across.
  const Letterbox area = g.pictureArea();
  // 490 x 368 above the last row, taken to 480 x 360: 12 pixels a tile.
  EXPECT_EQ(area.height, 360);
  EXPECT_EQ(area.width, 480);
}

TEST_F(GraphicsPlacementTest, AChangedPartIsSentFromTheTopLeftOfItsCell) {
  TerminalGraphics g;
  g.choose(caps, false, TerminalSize{120, 40, 960, 640});
  std::string out;
  g.show(update, out);
  // The first picture goes out whole, so it is dropped here to leave only the update's bytes to
  // compare.
  out.clear();
  update.frame = DirtyRegions{};
  update.frame.whole = false;
  markRect(update.frame, DirtyRect{100, 50, 120, 60}, 0);
  g.show(update, out);
  // x 100 lies in the cell from 96 (column 12), y 50 in the one from 48 (row 3).
  EXPECT_EQ(out.rfind("\x1b[" + std::to_string(5 + 3) + ";" + std::to_string(21 + 12) + "H\x1bP", 0), 0u)
      << out.substr(0, 20);
  // The sixel header gives a 1:1 pixel shape, then width and height: 120 - 96 = 24 and 64 - 48 =
  // 16.
  EXPECT_NE(out.find("\"1;1;24;16"), std::string::npos) << "whole cells: 96 to 120 across, 48 to 64 down";
}

TEST_F(GraphicsPlacementTest, InsideTmuxTheImageAndItsPlaceGoToTheTerminalAroundIt) {
  TerminalGraphics g;
  g.choose(caps, true, TerminalSize{120, 40, 960, 640});
  g.setPaneOrigin(2, 1);
  std::string out;
  g.show(update, out);
  // Inside the wrapper each Escape is doubled. The pane's origin, column 2 and row 1, moves cell
  // 5;21 to 6;23. Escape is octal before the 7 because a hex escape would take the digit in.
  EXPECT_EQ(out.rfind("\x1bPtmux;\x1b\0337\x1b\x1b[6;23H\x1b\x1bP", 0), 0u)
      << "the cursor saved and moved to the pane's cell on the terminal";
  EXPECT_EQ(out.substr(out.size() - 8), "\x1b\x1b\\\x1b\0338\x1b\\") << "the cursor put back, then the wrapper's end";
}

TEST_F(GraphicsPlacementTest, TheMouseInCellsIsTheMiddleOfItsCell) {
  TerminalGraphics g;
  g.choose(caps, false, TerminalSize{120, 40, 960, 640});
  TerminalInput input;
  input.x = 20;
  input.y = 4;
  int x = 0, y = 0;
  ASSERT_TRUE(g.mousePosition(input, x, y));
  // 20 x 8 + 4 = 164 and 4 x 16 + 8 = 72, counted from the text area's corner, not the picture's.
  EXPECT_EQ(x, 164);
  EXPECT_EQ(y, 72);
  input.pixels = true;
  input.x = 170;
  input.y = 70;
  ASSERT_TRUE(g.mousePosition(input, x, y));
  EXPECT_EQ(x, 170);
  EXPECT_EQ(y, 70);
}

TEST_F(GraphicsPlacementTest, NoPixelSizeNoGraphics) {
  TerminalGraphics g;
  g.choose(caps, false, TerminalSize{80, 24, 0, 0});
  EXPECT_FALSE(g.active());
  // 800 / 80 and 480 / 24 give cells of 10 x 20, used when the size itself has no pixels.
  caps.pixelWidth = 800;
  caps.pixelHeight = 480;
  g.choose(caps, false, TerminalSize{80, 24, 0, 0});
  EXPECT_TRUE(g.active()) << "the size the terminal answered with CSI 14 t";
}

}  // namespace
}  // namespace minas
