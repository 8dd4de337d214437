// The run-time error reports of the results files: each ends the program.
#pragma once

#include "platform/system/files.h"
#include "results/results_reader.h"

namespace minas {

// The report for a failed operation on a results file.
[[noreturn]] void failResultsFile(FileError error, const char* operation, const char* fileName, bool writing);

// The report of the reader's failure, after closing its file.
[[noreturn]] void failReading(ResultsReader& reader);

}  // namespace minas
