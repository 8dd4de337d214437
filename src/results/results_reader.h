// MINAS.DAT read from its start, one plain record at a time, and the
// run-time error report for the results files.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "results/result_record.h"

namespace minas {

inline constexpr char RESULTS_FILE_NAME[] = "MINAS.DAT";

// The step at which a reading failed.
enum ReadingStep { READING_OPEN, READING_STAMP, READING_END, READING_RECORD, READING_CLOSE };

// Opens MINAS.DAT and gives its records in file order, unscrambled with the
// key of the file's stamp, which it reads once, just before the first
// record. A failure ends the reading and stays in the reader with its step,
// so that the caller can let go of what else it holds before reporting it;
// the file stays open until close() or closeQuietly().
struct ResultsReader {
  RecordFile file;
  std::uint16_t count = 0;  // records read so far, in 16 bits as every record count of the game
  FileError error = 0;      // the failure that ended the reading, or 0
  ReadingStep failedStep = READING_OPEN;

  // MINAS.DAT at its start; false when it cannot be opened.
  [[nodiscard]] bool open();
  // True when no record follows: at the end of the file, or after a failure.
  [[nodiscard]] bool atEnd();
  // The next record, plain; false at the end of the file or at a failure.
  [[nodiscard]] bool next(ResultRecord& record);
  // The next record read whole without looking at it, and so without the
  // key; false at the end of the file or at a failure.
  [[nodiscard]] bool skip();
  // False when the close fails; the file is closed all the same.
  [[nodiscard]] bool close();
  // For a failure path: nothing only read can be lost.
  void closeQuietly();

  bool failed() const { return error != 0; }
  // The failed step as the run-time error report names it.
  const char* failedOperation() const;

 private:
  bool fail(ReadingStep step, FileError e);

  std::uint8_t key = 0;
  bool keyTaken = false;
};

}  // namespace minas
