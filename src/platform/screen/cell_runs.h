// A line of a grid's cells in words, as a player who hears it asks for it:
// a run of alike cells said once ("3 cubiertas", "vacía 4 veces"), a cell
// that its symbol says by itself (a digit) by its symbol, each time, and a
// cell with nothing drawn as "nada". The one way rows, columns and
// neighbours are read, whoever reads them.
#pragma once

#include "platform/screen/spoken_words.h"
#include "platform/screen/surface_grid.h"
#include "platform/text/fixed_text.h"

namespace minas {

using CellRunWords = FixedText<SPOKEN_CAPACITY>;

// `count` cells in a line, parted by ", ".
void appendCellRuns(CellRunWords& out, const GridWords* cells, int count);

}  // namespace minas
