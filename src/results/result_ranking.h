// Recording a won game's result: ranked into the table of MINAS.DAT and
// written through the results update (results/results_update.h).
#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// Ranks `result` into MINAS.DAT (at most MAX_RESULTS records, best first;
// among equal points the newer first) and sets `recordCount` to the number
// of records the new file holds. The records are read under the lock, as
// another copy of the game may have recorded since this one counted them.
void recordResult(ResultRecord result, std::uint16_t& recordCount);

}  // namespace minas
