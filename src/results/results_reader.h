// MINAS.DAT read whole and given one plain record at a time, and the
// run-time error report for the results files.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "results/result_record.h"

namespace minas {

inline constexpr char RESULTS_FILE_NAME[] = "MINAS.DAT";

// The step at which a reading failed.
enum ReadingStep { READING_OPEN, READING_STAMP, READING_END, READING_RECORD, READING_CLOSE };

// Opens MINAS.DAT, reads it whole (a table holds MAX_RESULTS records at
// most) and gives its records in file order, unscrambled with the key that
// reads them (results/table_key.h): the key of the file's stamp, or the one
// key that fits a table whose stamp was changed from outside. A table that
// no key reads, or of more than MAX_RESULTS records, is damaged; it gives
// no records. A failure ends the reading and stays in the reader with its
// step, so that the caller can let go of what else it holds before
// reporting it; the file stays open until close() or closeQuietly().
struct ResultsReader {
  RecordFile file;
  std::uint16_t count = 0;  // records in the table, read whole
  FileError error = 0;      // the failure that ended the reading, or 0
  ReadingStep failedStep = READING_OPEN;
  bool damaged = false;
  bool readBack = false;  // read with a key other than its stamp's

  // MINAS.DAT at its start, read whole; false when it cannot be opened or
  // read (a record cut short included). A damaged table is no failure.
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
  bool readTable();

  RecordBytes records_[MAX_RESULTS] = {};
  std::uint8_t key_ = 0;
  std::uint16_t given_ = 0;
};

}  // namespace minas
