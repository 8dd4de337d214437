// The board's drawing and uncovering, pixel by pixel as the game does it,
// and the rendering of the open surface into a native frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/minefield.h"
#include "game/game_loop.h"
#include "game/uncover.h"
#include "graphics/board_palette.h"
#include "graphics/cell_drawing.h"
#include "graphics/pointer.h"
#include "graphics/start_graphics.h"
#include "platform/console/screen_calls.h"
#include "platform/present/render.h"
#include "platform/screen/surface.h"
#include "platform/system/random.h"

namespace minas {
namespace {

// A board mid-game: some mines, a few marks, a third of it open.
Minefield& benchField() {
  static Minefield field;
  static bool built = false;
  if (!built) {
    seedRandom(2024);
    built = buildMinefield(field, 120);
    for (int x = 1; x <= 12; ++x) {
      for (int y = 1; y <= BOARD_ROWS; ++y) {
        if (cellOf(field.content, x, y) != MINE) cellOf(field.uncovered, x, y) = 1;
      }
    }
    cellOf(field.marked, 20, 5) = 1;
    cellOf(field.marked, 21, 5) = 1;
  }
  return field;
}

void BM_DrawCoveredBoard(benchmark::State& state) {
  startGraphics();
  for (auto _ : state) {
    drawCoveredBoard();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * CELL_COUNT);
}
BENCHMARK(BM_DrawCoveredBoard);

void BM_RevealBoard(benchmark::State& state) {
  startGraphics();
  const Minefield& field = benchField();
  for (auto _ : state) {
    // Alternating outcomes, so every pass rewrites the mines' pixels.
    revealBoard(field, state.iterations() % 2 == 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * CELL_COUNT);
}
BENCHMARK(BM_RevealBoard);

// One Enter on a board without mines: 770 cells, 770 calls deep. The
// covered board is drawn again outside the timing, so every pass draws all
// the faces anew.
void BM_SpreadOverEmptyBoard(benchmark::State& state) {
  startGraphics();
  Minefield field;
  const bool gameWon = false;  // the outcome of the game before
  for (auto _ : state) {
    state.PauseTiming();
    clearGrid(field.uncovered);
    drawCoveredBoard();
    state.ResumeTiming();
    bool gameOver = false;
    std::int16_t coveredCount = CELL_COUNT;
    uncoverCell(field, 0, 1, 1, gameOver, coveredCount, cellFaceShown(gameWon));
    benchmark::DoNotOptimize(coveredCount);
  }
  state.SetItemsProcessed(state.iterations() * CELL_COUNT);
}
BENCHMARK(BM_SpreadOverEmptyBoard);

// A cursor key: the pointer hidden at one cell and shown at the next.
void BM_PointerMove(benchmark::State& state) {
  startGraphics();
  const Minefield& field = benchField();
  for (int x = 1; x <= BOARD_COLUMNS; ++x) {
    for (int y = 1; y <= BOARD_ROWS; ++y) drawCell(field, false, x, y);
  }
  std::uint8_t x = 10;
  drawPointer(field, false, x, 5, true);
  for (auto _ : state) {
    drawPointer(field, false, x, 5, false);
    x = x == 10 ? 11 : 10;
    drawPointer(field, false, x, 5, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PointerMove);

// The open surface turned into the native 640 x 480 frame a display shows.
void BM_RenderOpenSurface(benchmark::State& state) {
  startGraphics();
  drawCoveredBoard();
  auto frame = std::make_unique<Frame>();
  for (auto _ : state) {
    renderFrame(*frame, screenState().screen, true);
    benchmark::DoNotOptimize(frame->index[240][320]);
  }
}
BENCHMARK(BM_RenderOpenSurface);

}  // namespace
}  // namespace minas
