// MINAS.DAT read one plain record at a time, a failure kept with the step
// it came at (its report is results/results_error.h).
#pragma once

#include <cstdint>

#include "platform/system/files.h"
#include "results/result_record.h"

namespace minas {

inline constexpr char RESULTS_FILE_NAME[] = "MINAS.DAT";

// The step at which a reading failed.
enum ReadingStep { READING_OPEN, READING_STAMP, READING_END, READING_RECORD, READING_CLOSE };

// Opens MINAS.DAT and gives its records in file order, unscrambled with the
// key that reads them (results/table_key.h). A first pass over the file
// counts the records and chooses the key; the records are then given from
// a second opening of the file, which is known to be the same table by its
// stamp. Any whole number of records is a table, counted up to 65,535 (a
// longer one is read as that many); a size that is no whole number of
// records fails step READING_RECORD before anything is read. A failure ends the
// reading and stays in the reader with its step, so that the caller can let
// go of what else it holds before reporting it; the file stays open until
// close() or closeQuietly().
struct ResultsReader {
  RecordFile file;
  std::uint16_t count = 0;  // records in the table, at most 65,535
  FileError error = 0;      // the failure that ended the reading, or 0
  ReadingStep failedStep = READING_OPEN;
  bool readBack = false;  // read with a key other than its stamp's

  // MINAS.DAT at its start, counted; false when it cannot be opened or
  // read (a record cut short included).
  [[nodiscard]] bool open();
  // True when no record follows: at the end of the table, or after a failure.
  [[nodiscard]] bool atEnd() const;
  // The next record, plain; false at the end of the table or at a failure.
  [[nodiscard]] bool next(ResultRecord& record);
  // False when the close fails; the file is closed all the same.
  [[nodiscard]] bool close();
  // For a failure path: nothing only read can be lost.
  void closeQuietly();

  bool failed() const { return error != 0; }
  // The failed step as the run-time error report names it.
  const char* failedOperation() const;

 private:
  bool fail(ReadingStep step, FileError e);
  bool openAt(FileStamp& stamp);
  bool judgeTable(FileStamp& stamp);

  std::uint8_t key_ = 0;
  std::uint16_t given_ = 0;
};

}  // namespace minas
