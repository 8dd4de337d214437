/*
 * Folds neighbouring cells with the same words into runs: appendCellRuns measures each run and
 * appendRun picks its wording.
 */
#include "platform/screen/cell_runs.h"

namespace minas {

namespace {

// The plural `many` is not compared; a run takes it from its first cell.
bool sameWords(const GridWords& a, const GridWords& b) { return a.symbol == b.symbol && a.words == b.words; }

// A digit: its words start with it ("3 minas alrededor").
bool saidBySymbol(const GridWords& w) { return !w.words.empty() && w.words[0] == w.symbol; }

void appendRun(CellRunWords& out, const GridWords& cell, int run) {
  // Tested before the plural, so three cells of 1 read "1, 1, 1" and are never counted.
  if (saidBySymbol(cell)) {
    for (int i = 0; i < run; ++i) {
      if (i > 0) out.append(", ");
      out.append(std::string_view(&cell.symbol, 1));
    }
  } else if (run > 1 && !cell.many.empty()) {
    out.appendNumber(run);
    out.append(" ");
    out.append(cell.many);
  } else {
    out.append(cell.words.empty() ? "nada" : cell.words);
    if (run > 1) {
      out.append(" ");
      out.appendNumber(run);
      out.append(" veces");
    }
  }
}

}  // namespace

void appendCellRuns(CellRunWords& out, const GridWords* cells, int count) {
  // A count of zero appends nothing.
  for (int i = 0; i < count;) {
    int run = 1;
    while (i + run < count && sameWords(cells[i + run], cells[i])) ++run;
    if (i > 0) out.append(", ");
    appendRun(out, cells[i], run);
    i += run;
  }
}

}  // namespace minas
