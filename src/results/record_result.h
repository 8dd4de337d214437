#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// Ranks `result` into MINAS.DAT (at most MAX_RESULTS records, best first).
void recordResult(ResultRecord result, std::uint16_t& recordCount);

}  // namespace minas
