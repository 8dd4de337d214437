#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// Creates, validates and counts MINAS.DAT in the current directory; a new
// or rebuilt file holds one scrambled copy of `defaultRecord`.
void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount);

}  // namespace minas
