// MINAS.DAT at start-up: made when missing, rebuilt when damaged, and
// counted. The file holds scrambled records and nothing else; it is damaged
// only when its size is not a whole number of records. What the records
// hold is never judged: a table of any length, of records that read as
// nonsense, is valid and left as it is. A table read back with another key
// than its stamp's (results/table_key.h) is valid too; the next recording
// writes it with its stamp again.
#pragma once

#include <cstdint>

#include "results/result_record.h"
#include "results/results_reader.h"

namespace minas {

// After `reader.open()`: true when the table was read whole. A record cut short (a failure of step READING_RECORD) is
// damage as well; other failures say nothing of the file and are the caller's to report.
bool isResultsFileValid(const ResultsReader& reader);

// Creates, validates and counts MINAS.DAT in the current directory; a new
// or rebuilt file holds one scrambled copy of `defaultRecord`. A damaged
// file is kept (MINAS.BAD, or the next free name of its series, see
// results/results_update.h) before it is replaced.
void setUpResultsFile(const ResultRecord& defaultRecord, std::uint16_t& recordCount);

}  // namespace minas
