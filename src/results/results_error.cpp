/*
 * Builds the run-time error reports for the results files.
 */
#include "results/results_error.h"

#include "platform/console/run_time_error.h"

namespace minas {

void failResultsFile(FileError error, const char* operation, const char* fileName, bool writing) {
  reportRunTimeError(runTimeErrorFor(error, writing), operation, fileName, error);
}

void failReading(ResultsReader& reader) {
  // Closing quietly leaves the reader's error and step untouched, so the report names the original
  // failure.
  reader.closeQuietly();
  failResultsFile(reader.error, reader.failedOperation(), RESULTS_FILE_NAME, false);
}

}  // namespace minas
