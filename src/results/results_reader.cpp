#include "results/results_reader.h"

#include "results/file_key.h"
#include "results/record_scrambling.h"

namespace minas {

bool ResultsReader::fail(ReadingStep step, FileError e) {
  error = e;
  failedStep = step;
  return false;
}

bool ResultsReader::open() {
  *this = ResultsReader{};
  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) return fail(READING_OPEN, e);
  return true;
}

bool ResultsReader::atEnd() {
  if (failed()) return true;
  bool end = false;
  if (FileError e = atEndOfFile(file, end)) return !fail(READING_END, e);
  return end;
}

bool ResultsReader::next(ResultRecord& record) {
  if (atEnd()) return false;
  if (!keyTaken) {
    if (FileError e = resultsFileKey(file, key)) return fail(READING_STAMP, e);
    keyTaken = true;
  }
  RecordBytes bytes;
  if (FileError e = readRecord(file, bytes)) return fail(READING_RECORD, e);
  record = unpackRecord(bytes);
  unscrambleRecord(record, key);
  ++count;
  return true;
}

bool ResultsReader::skip() {
  if (atEnd()) return false;
  RecordBytes bytes;
  if (FileError e = readRecord(file, bytes)) return fail(READING_RECORD, e);
  ++count;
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
