#include "results/results_reader.h"

#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/table_key.h"

namespace minas {

bool ResultsReader::fail(ReadingStep step, FileError e) {
  error = e;
  failedStep = step;
  return false;
}

bool ResultsReader::open() {
  *this = ResultsReader{};
  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) return fail(READING_OPEN, e);
  return readTable();
}

bool ResultsReader::readTable() {
  for (;;) {
    bool end = false;
    if (FileError e = atEndOfFile(file, end)) return fail(READING_END, e);
    if (end) break;
    // One record more than a table holds is enough to tell: a file of
    // megabytes is not read to its end.
    if (count == MAX_RESULTS) {
      damaged = true;
      count = 0;
      return true;
    }
    if (FileError e = readRecord(file, records_[count])) return fail(READING_RECORD, e);
    ++count;
  }
  if (count == 0) return true;  // an empty table needs no key
  std::uint8_t stampKey = 0;
  if (FileError e = resultsFileKey(file, stampKey)) return fail(READING_STAMP, e);
  switch (findTableKey(records_, count, stampKey, key_)) {
    case KEY_OF_STAMP:
      break;
    case KEY_FOUND:
      readBack = true;
      break;
    case NO_KEY:
      damaged = true;
      count = 0;
      break;
  }
  return true;
}

bool ResultsReader::atEnd() const { return failed() || given_ >= count; }

bool ResultsReader::next(ResultRecord& record) {
  if (atEnd()) return false;
  record = unpackRecord(records_[given_++]);
  unscrambleRecord(record, key_);
  return true;
}

bool ResultsReader::close() {
  if (FileError e = closeFile(file)) return fail(READING_CLOSE, e);
  return true;
}

void ResultsReader::closeQuietly() {
  if (file.isOpen()) (void)closeFile(file);
}

const char* ResultsReader::failedOperation() const {
  switch (failedStep) {
    case READING_OPEN:
      return "open";
    case READING_STAMP:
      return "read the date of";
    case READING_CLOSE:
      return "close";
    case READING_END:
    case READING_RECORD:
      break;
  }
  return "read";
}

}  // namespace minas
