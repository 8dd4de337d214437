// MINAS.DAT at start-up: made when missing, rebuilt when damaged, and
// counted. The file holds scrambled records and nothing else; a size that is
// not a whole number of records means it is damaged.
#pragma once

#include <cstdint>

#include "results/result_record.h"
#include "results/results_reader.h"

namespace minas {

// With `reader` open at the start of the file: reads every record whole,
// without its key, and counts them in the reader. True when the reading
// reached the end of the file; false when a record could not be read whole,
// the file is then damaged, and also when the end of the file could not be
// told, which says nothing about the file: the reader then holds a failure
// of step READING_END, for the caller to report.
bool isResultsFileValid(ResultsReader& reader);

// Creates, validates and counts MINAS.DAT in the current directory; a new
// or rebuilt file holds one scrambled copy of `defaultRecord`. A damaged
// file is kept (MINAS.BAD, or the next free name of its series, see
// results/table_replacement.h) before it is replaced.
void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount);

}  // namespace minas
