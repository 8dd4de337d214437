// MINAS.DAT at start-up: made when missing, rebuilt when damaged, and
// counted. The file holds scrambled records and nothing else; a size that is
// not a whole number of records means it is damaged.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "results/result_record.h"

namespace minas {

// With `file` open at its start: reads every record, failures trapped, and
// sets `valid` to false at the first record that cannot be read whole. An
// error only when the end of the file cannot be told.
[[nodiscard]] FileError isResultsFileValid(RecordFile& file, bool& valid);

// With `file` open at its start: the number of records read before its end.
[[nodiscard]] FileError countResults(RecordFile& file, std::uint16_t& count);

// Creates, validates and counts MINAS.DAT in the current directory; a new
// or rebuilt file holds one scrambled copy of `defaultRecord`. A damaged
// file is kept as MINAS.BAD before it is replaced.
void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount);

}  // namespace minas
