// The terminal's encoders over the board: sixel and kitty graphics of the
// whole rendered board and of one cell-sized square, its shrinking, and the
// text board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "graphics/cell_drawing.h"
#include "graphics/start_graphics.h"
#include "platform/console/screen_calls.h"
#include "platform/present/render.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/text_board.h"

namespace minas {
namespace {

const Frame& boardFrame() {
  static std::unique_ptr<Frame> frame;
  if (!frame) {
    startGraphics();
    drawCoveredBoard();
    frame = std::make_unique<Frame>();
    renderFrame(*frame, screenState().screen, true);
  }
  return *frame;
}

// range(0): 0 the whole board, 1 one cell of 16 x 16 pixels.
DirtyRect areaOf(const benchmark::State& state) {
  return state.range(0) == 0 ? DirtyRect{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}
                             : DirtyRect{cellLeft(10), cellTop(10), cellLeft(10) + 16, cellTop(10) + 16};
}

void BM_SixelEncode(benchmark::State& state) {
  const IndexedPicture picture = framePicture(boardFrame());
  const DirtyRect area = areaOf(state);
  SixelEncoder encoder;
  std::string out;
  for (auto _ : state) {
    out.clear();
    encoder.encode(picture, area, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SixelEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KittyEncode(benchmark::State& state) {
  const IndexedPicture picture = framePicture(boardFrame());
  const DirtyRect area = areaOf(state);
  std::string out;
  for (auto _ : state) {
    out.clear();
    kittyImage(picture, area, KITTY_IMAGE_ID + 1, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_KittyEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The board shrunk by averaging to 400 x 299, as in a VT340 xterm of
// 80 x 24: the whole board, and one cell.
void BM_ShrinkBoard(benchmark::State& state) {
  const IndexedPicture picture = framePicture(boardFrame());
  const DirtyRect area = areaOf(state);
  ScaledPicture scaled;
  scaled.resize(400, 299, 402, 299, 0);
  for (auto _ : state) benchmark::DoNotOptimize(scaled.update(picture, area));
}
BENCHMARK(BM_ShrinkBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole text board drawn on the canvas, as every present does, and
// what one moved pointer sends.
void BM_TextBoardPointerMove(benchmark::State& state) {
  boardFrame();
  auto canvas = std::make_unique<TerminalCanvas>();
  auto shown = std::make_unique<ShownCanvas>();
  const SurfaceRecords records{&graphicsSurface(), &surfaceGrid(), &surfaceTexts(), &textScreen()};
  DirtyRegions all;
  std::string out;
  drawSurfaceAsText(records, ColorDepth::TWO_FIFTY_SIX, *canvas);
  writeCanvas(*canvas, all, *shown, out);
  int column = 0;
  for (auto _ : state) {
    column = (column + 1) % BOARD_COLUMNS;
    setGridPointer(column, 5);
    out.clear();
    drawSurfaceAsText(records, ColorDepth::TWO_FIFTY_SIX, *canvas);
    writeCanvas(*canvas, all, *shown, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TextBoardPointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace minas
