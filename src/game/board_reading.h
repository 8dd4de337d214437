// The board in words, as a player who does not see it asks for it: a cell,
// a row, a column, the eight neighbours, the counter and the clock. Cells
// read as they show (graphics/board_cell_words.h), alike neighbours
// grouped as every reading of cells groups them (platform/screen/cell_runs.h):
// "fila 5: 3 cubiertas, 1, vacía 4 veces, marcada, 2".
#pragma once

#include <cstdint>

#include "platform/console/screen_calls.h"
#include "platform/screen/spoken_words.h"
#include "platform/text/fixed_text.h"

namespace minas {

using BoardWords = FixedText<SPOKEN_CAPACITY>;

// The keys that read the board: letters, which do nothing else there.
inline constexpr std::uint8_t READ_ROW_KEY = 'f';
inline constexpr std::uint8_t READ_COLUMN_KEY = 'c';
inline constexpr std::uint8_t READ_NEIGHBOURS_KEY = 'v';
inline constexpr std::uint8_t READ_CLOCK_KEY = 't';

// "fila 3, columna 5: vacía".
void appendCellWords(BoardWords& out, int x, int y);
// `count` tiles in a line, a run of alike ones said once: "3 cubiertas",
// "vacía 4 veces"; a digit says its number alone, each time.
void appendTileRuns(BoardWords& out, const int* tiles, int count);
// "fila 5: ...", left to right.
void appendRowReading(BoardWords& out, int y);
// "columna 3: ...", top to bottom.
void appendColumnReading(BoardWords& out, int x);
// The eight cells round (x, y), the row above, the two beside, the row
// below; "borde" where the board ends.
void appendNeighboursReading(BoardWords& out, int x, int y);
// "Quedan: 2", "Quedan: -1, (te has pasao)": the counter as it reads.
void appendCounterWords(BoardWords& out, std::int16_t minesLeft);
// "Tiempo: 00:01:05", `seconds` after the start.
void appendClockWords(BoardWords& out, std::int64_t seconds);

}  // namespace minas
