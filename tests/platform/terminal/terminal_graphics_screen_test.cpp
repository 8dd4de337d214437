// The terminal graphics as terminals show them (support/graphics_screen.h):
// after a run of small updates a terminal must show what the same frame
// drawn whole shows, in every way a terminal places images.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/present/render.h"
#include "platform/terminal/terminal_graphics.h"
#include "support/graphics_screen.h"

namespace minas {
namespace {

constexpr std::uint16_t ARROW = 200, CLOCK = 100, REVEALED = 50;

struct Case {
  const char* name;
  GraphicsTerminal terminal;
  TerminalSize size;  // as the terminal tells it
  bool kitty = false;
  int paneColumn = 0, paneRow = 0;  // behind tmux
};

class GraphicsScreenTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // Levels that sixel's percentages keep exactly.
    constexpr std::uint32_t LEVELS[] = {0, 51, 102, 153, 204, 255};
    for (int i = 0; i < FRAME_COLORS; ++i) {
      const int n = i % 216;
      frame->rgb[i] = LEVELS[n % 6] << 16 | LEVELS[n / 6 % 6] << 8 | LEVELS[n / 36];
    }
    frame->rgb[TEXT_COLOR_BASE] = 0;
    frame->width = SURFACE_WIDTH;
    frame->height = SURFACE_HEIGHT;
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
      for (int x = 0; x < SURFACE_WIDTH; ++x) frame->index[y][x] = background(x, y);
    }
    caps.sixel = true;
    caps.colorRegisters = 256;
    caps.kitty = GetParam().kitty;
  }

  static std::uint16_t background(int x, int y) { return static_cast<std::uint16_t>(1 + (x / 16 + y / 16) % 7); }

  void fill(DirtyRect r, std::uint16_t (*color)(int, int), DirtyRegions& changed) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) frame->index[y][x] = color(x, y);
    }
    markRect(changed, r, 0);
  }

  std::string show(TerminalGraphics& g, const DirtyRegions& changed) {
    ScreenUpdate update;
    update.surfaceOpen = true;
    update.rendered = frame.get();
    update.frame = changed;
    std::string out;
    g.show(update, out);
    return out;
  }

  void start(TerminalGraphics& g) {
    const Case& c = GetParam();
    g.choose(caps, c.terminal.behindTmux, c.size);
    g.setPaneOrigin(c.paneColumn, c.paneRow);
    ASSERT_TRUE(g.active());
  }

  // `g` started, with its first picture, drawn whole, on `screen`.
  void startOn(TerminalGraphics& g, GraphicsScreen& screen) {
    start(g);
    DirtyRegions all;
    screen.feed(show(g, all));
  }

  // The frame drawn whole on a fresh terminal shows what `shown` does.
  void expectShowsTheWholeFrame(const GraphicsScreen& shown) {
    TerminalGraphics fresh;
    GraphicsScreen whole(GetParam().terminal);
    startOn(fresh, whole);
    expectSamePixels(shown, whole);
  }

  static void expectSamePixels(const GraphicsScreen& shown, const GraphicsScreen& whole) {
    const std::vector<std::uint32_t> a = shown.pixels(), b = whole.pixels();
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      if (differing++ == 0) firstX = static_cast<int>(i) % whole.width(), firstY = static_cast<int>(i) / whole.width();
    }
    EXPECT_EQ(differing, 0) << "pixels unlike the whole frame's, the first at " << firstX << "," << firstY;
  }

  TerminalCapabilities caps;
  std::unique_ptr<Frame> frame = std::make_unique<Frame>();
};

TEST_P(GraphicsScreenTest, ARunOfSmallUpdatesShowsWhatTheWholeFrameDoes) {
  const Case& c = GetParam();
  TerminalGraphics played;
  GraphicsScreen afterUpdates(c.terminal);
  startOn(played, afterUpdates);
  // The arrow walks across the board off the cells' grid, the clock ticks,
  // and at the end a large part of the board is uncovered.
  DirtyRect arrow{37, 101, 48, 118};
  for (int step = 0; step < 24; ++step) {
    DirtyRegions changed = DirtyRegions::none();
    fill(arrow, background, changed);
    arrow.left += 13, arrow.right += 13;
    if (step % 6 == 5) arrow.top += 9, arrow.bottom += 9;
    fill(
        arrow, [](int, int) { return ARROW; }, changed);
    if (step % 4 == 0) {
      fill(
          DirtyRect{4, 466, 4 + 8 * (1 + step % 3), 478},
          [](int x, int) { return static_cast<std::uint16_t>(CLOCK + x % 3); }, changed);
    }
    afterUpdates.feed(show(played, changed));
  }
  DirtyRegions reveal = DirtyRegions::none();
  fill(
      DirtyRect{99, 77, 541, 403}, [](int x, int y) { return static_cast<std::uint16_t>(REVEALED + (x + y) % 5); },
      reveal);
  afterUpdates.feed(show(played, reveal));

  TerminalGraphics fresh;
  GraphicsScreen whole(c.terminal);
  startOn(fresh, whole);

  EXPECT_EQ(afterUpdates.scrolledRows, 0) << "an image reached the last row";
  EXPECT_EQ(afterUpdates.ignoredEdits, 0);
  EXPECT_EQ(afterUpdates.unknown, "");
  expectSamePixels(afterUpdates, whole);
  const std::vector<std::uint32_t> b = whole.pixels();
  // The whole frame itself lies where the picture's area says, on the
  // terminal around tmux moved by the pane's place.
  const Letterbox area = fresh.pictureArea();
  const int left = area.left + c.paneColumn * c.terminal.cellWidth, top = area.top + c.paneRow * c.terminal.cellHeight;
  const auto shownAt = [&](int x, int y) { return b[static_cast<std::size_t>((top + y) * whole.width() + left + x)]; };
  EXPECT_EQ(shownAt(0, 0), frame->rgb[frame->index[0][0]]);
  EXPECT_EQ(shownAt(area.width - 1, area.height - 1), frame->rgb[frame->index[SURFACE_HEIGHT - 1][SURFACE_WIDTH - 1]]);
}

GraphicsTerminal terminal(int columns, int rows, int cellWidth, int cellHeight) {
  GraphicsTerminal t;
  t.columns = columns, t.rows = rows, t.cellWidth = cellWidth, t.cellHeight = cellHeight;
  return t;
}

GraphicsTerminal withPartCellsFilled(GraphicsTerminal t) {
  t.fillsPartCells = true;
  return t;
}

GraphicsTerminal withoutFrameEdits(GraphicsTerminal t) {
  t.frameEdits = false;
  return t;
}

GraphicsTerminal behindTmux(GraphicsTerminal t) {
  t.behindTmux = true;
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, GraphicsScreenTest,
    ::testing::Values(
        // xterm as a VT340 counts its 2-pixel border in the pty's pixel size.
        Case{"XtermAt80x24WithItsBorder", terminal(80, 24, 6, 13), {80, 24, 484, 316}},
        Case{"XtermAt120x42", terminal(120, 42, 6, 13), {120, 42, 720, 546}},
        Case{"MltermFillsPartCells", withPartCellsFilled(terminal(80, 24, 7, 15)), {80, 24, 560, 360}},
        Case{"MltermFillsPartCellsAtOneToOne", withPartCellsFilled(terminal(100, 36, 7, 15)), {100, 36, 700, 540}},
        Case{"TmuxInXterm", behindTmux(terminal(120, 42, 6, 13)), {120, 42, 720, 546}},
        Case{"TmuxInXtermWithTheStatusLineOnTop", behindTmux(terminal(80, 25, 6, 13)), {80, 24, 480, 312}, false, 0, 1},
        Case{"KittyAt80x24", terminal(80, 24, 9, 18), {80, 24, 720, 432}, true},
        Case{"KonsoleWithoutFrameEdits", withoutFrameEdits(terminal(80, 24, 9, 19)), {80, 24, 720, 456}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Kitty's images pile up over the picture as the arrow walks the board,
// each cutting into the last; the whole picture that then goes again in
// their place costs far more than a key's answer, and must not hold one
// up: it goes in the wait after one.
class KittyScreenTest : public GraphicsScreenTest {};

TEST_P(KittyScreenTest, ALongWalkSendsTheWholePictureAgainOnlyBetweenKeys) {
  const Case& c = GetParam();
  TerminalGraphics played;
  GraphicsScreen screen(c.terminal);
  startOn(played, screen);
  const std::size_t whole = screen.largestImage;
  // As the game moves its pointer: the 2 x 2 cells it covered redrawn, the
  // arrow drawn in the next cell, across the board and on to the next row.
  constexpr int CELL = 16, ACROSS = 36;
  int wholeAgain = 0;
  for (int step = 0; step < 3 * ACROSS; ++step) {
    const int x = step % ACROSS * CELL + 32, y = step / ACROSS * CELL + 64;
    DirtyRegions changed = DirtyRegions::none();
    fill(DirtyRect{x, y, x + 2 * CELL, y + 2 * CELL}, background, changed);
    const int nx = (step + 1) % ACROSS * CELL + 32, ny = (step + 1) / ACROSS * CELL + 64;
    fill(
        DirtyRect{nx + 2, ny + 2, nx + CELL + 6, ny + CELL + 6}, [](int, int) { return ARROW; }, changed);
    screen.largestImage = 0;
    screen.feed(show(played, changed));
    ASSERT_LT(screen.largestImage, whole / 8) << "the answer to step " << step << " carries the whole picture";
    // The wait with no key after the answer.
    if (played.wholeAgainDue()) {
      std::string out;
      played.sendWholeAgain(out);
      screen.feed(out);
      ++wholeAgain;
      EXPECT_FALSE(played.wholeAgainDue());
    }
  }
  EXPECT_GT(wholeAgain, 0) << "the images over the picture piled up without end";
  expectShowsTheWholeFrame(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KittyScreenTest,
    ::testing::Values(Case{"Kitty", terminal(80, 24, 9, 18), {80, 24, 720, 432}, true},
                      Case{"Konsole", withoutFrameEdits(terminal(120, 40, 8, 16)), {120, 40, 960, 640}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minas
