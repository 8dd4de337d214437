#include "results/result_ranking.h"

#include "results/results_reader.h"
#include "results/table_replacement.h"

namespace minas {

void recordResult(ResultRecord result, std::uint16_t& recordCount) {
  ResultsUpdate update;
  beginResultsUpdate(update);
  ResultsReader& reader = update.oldTable;
  const auto fail = [&] [[noreturn]] {
    failResultsUpdate(update, reader.error, reader.failedOperation(), RESULTS_FILE_NAME, false);
  };
  if (!reader.open()) fail();

  // The new result goes before the first old record that it beats or ties.
  ResultsTable table;
  bool placed = false;
  ResultRecord old;
  while (table.count < MAX_RESULTS && reader.next(old)) {
    if (!placed && old.points <= result.points) {
      table.records[table.count++] = result;
      placed = true;
      if (table.count == MAX_RESULTS) break;
    }
    table.records[table.count++] = old;
  }
  // What would stand after the tenth is read whole but never looked at: a
  // file cut short since start-up is an error here as well.
  while (reader.skip()) {
  }
  if (reader.failed()) fail();
  if (!placed && table.count < MAX_RESULTS) table.records[table.count++] = result;
  if (!reader.close()) fail();

  finishResultsUpdate(update, table, false);
  recordCount = static_cast<std::uint16_t>(table.count);
}

}  // namespace minas
