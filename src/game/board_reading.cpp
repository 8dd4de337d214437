/*
 * Composes the Spanish sentences that describe the board, appending them to a BoardWords the
 * caller owns. Row, column and neighbour readings share one path: tilesAlong collects the shown
 * tiles that lie on the board, and appendTileRuns turns them into words with alike ones grouped.
 * Cell contents come from shownTile, not from the minefield's grids.
 */
#include "game/board_reading.h"

#include "board/minefield.h"
#include "graphics/board_cell_words.h"
#include "graphics/tiles.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/cell_runs.h"
#include "platform/screen/time_text.h"

namespace minas {

namespace {

// The tiles of the cells from (x, y) on, `count` of them, a step of (dx, dy)
// apart, into `tiles`; gives how many lie on the board.
int tilesAlong(int x, int y, int dx, int dy, int count, int* tiles) {
  // Cells off the board are skipped, not padded: above (1, 5) the scan covers columns 0 to 2 and
  // gives two tiles.
  int n = 0;
  for (int i = 0; i < count; ++i, x += dx, y += dy) {
    if (x >= 1 && x <= BOARD_COLUMNS && y >= 1 && y <= BOARD_ROWS) tiles[n++] = shownTile(x, y);
  }
  return n;
}

constexpr int LONGER_SIDE = BOARD_COLUMNS > BOARD_ROWS ? BOARD_COLUMNS : BOARD_ROWS;

// One side of the neighbours: "arriba: 1, 2, cubierta", "arriba: borde".
void appendSide(BoardWords& out, std::string_view side, const int* tiles, int count) {
  out.append(side);
  out.append(": ");
  if (count == 0) {
    out.append("borde");
  } else {
    appendTileRuns(out, tiles, count);
  }
}

}  // namespace

void appendCellWords(BoardWords& out, int x, int y) {
  out.append("fila ");
  out.appendNumber(y);
  out.append(", columna ");
  out.appendNumber(x);
  out.append(": ");
  const int tile = shownTile(x, y);
  out.append(tile < 0 ? "nada" : tileWords(tile));
}

void appendTileRuns(BoardWords& out, const int* tiles, int count) {
  GridWords cells[LONGER_SIDE] = {};
  // The clamp keeps the loop inside cells, which holds one full row or column, whichever is
  // longer.
  if (count > LONGER_SIDE) count = LONGER_SIDE;
  for (int i = 0; i < count; ++i) cells[i] = tileGridWords(tiles[i]);
  appendCellRuns(out, cells, count);
}

void appendRowReading(BoardWords& out, int y) {
  int tiles[LONGER_SIDE] = {};
  out.append("fila ");
  out.appendNumber(y);
  out.append(": ");
  // Arguments are evaluated before the call, so tiles is filled by the time appendTileRuns reads
  // it.
  appendTileRuns(out, tiles, tilesAlong(1, y, 1, 0, BOARD_COLUMNS, tiles));
}

void appendColumnReading(BoardWords& out, int x) {
  int tiles[LONGER_SIDE] = {};
  out.append("columna ");
  out.appendNumber(x);
  out.append(": ");
  appendTileRuns(out, tiles, tilesAlong(x, 1, 0, 1, BOARD_ROWS, tiles));
}

void appendNeighboursReading(BoardWords& out, int x, int y) {
  int tiles[3] = {};
  out.append("alrededor: ");
  // The four sides share tiles, which works because each is put into words before the next
  // overwrites it.
  appendSide(out, "arriba", tiles, y > 1 ? tilesAlong(x - 1, y - 1, 1, 0, 3, tiles) : 0);
  out.append("; ");
  appendSide(out, "a la izquierda", tiles, tilesAlong(x - 1, y, 1, 0, 1, tiles));
  out.append("; ");
  appendSide(out, "a la derecha", tiles, tilesAlong(x + 1, y, 1, 0, 1, tiles));
  out.append("; ");
  appendSide(out, "abajo", tiles, y < BOARD_ROWS ? tilesAlong(x - 1, y + 1, 1, 0, 3, tiles) : 0);
}

void appendCounterWords(BoardWords& out, std::int16_t minesLeft) {
  out.append("Quedan: ");
  out.appendNumber(minesLeft);
  if (minesLeft < 0) out.append(", (te has pasao)");
}

void appendClockWords(BoardWords& out, std::int64_t seconds) {
  // A negative value would wrap in the unsigned casts below: -1 would give 65535 as the seconds.
  if (seconds < 0) seconds = 0;
  out.append("Tiempo: ");
  // 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5.
  const TimeText t = timeText(static_cast<std::uint16_t>(seconds / 3600), static_cast<std::uint16_t>(seconds / 60 % 60),
                              static_cast<std::uint16_t>(seconds % 60));
  out.append(t.view());
}

}  // namespace minas
