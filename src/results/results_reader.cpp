#include "results/results_reader.h"

#include <cerrno>

#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/table_key.h"

namespace minas {

namespace {

// A writer may replace the table between the two openings; the first pass
// is then made again on the new one. Replacements come seconds apart, so
// a few tries are plenty.
constexpr int OPENING_TRIES = 10;

// The most records a count holds; a longer table counts this many.
constexpr std::int64_t MAX_COUNTED_RECORDS = 0xFFFF;

}  // namespace

bool ResultsReader::fail(ReadingStep step, FileError e) {
  error = e;
  failedStep = step;
  return false;
}

bool ResultsReader::openAt(FileStamp& stamp) {
  if (FileError e = openRecordFile(file, RESULTS_FILE_NAME, RESULT_RECORD_SIZE)) return fail(READING_OPEN, e);
  if (FileError e = getFileStamp(file, stamp)) return fail(READING_STAMP, e);
  return true;
}

// The first pass: every record counted is read once and looked at under
// every key still in the running. The size is judged first, so a file of
// any length costs no more than the records a count holds: one that is no
// whole number of records is damaged unread.
bool ResultsReader::judgeTable(FileStamp& stamp) {
  if (!openAt(stamp)) return false;
  std::int64_t size = 0;
  if (FileError e = getFileSize(file, size)) return fail(READING_END, e);
  if (size % RESULT_RECORD_SIZE != 0) return fail(READING_RECORD, ENODATA);
  const std::int64_t records = size / RESULT_RECORD_SIZE;
  count = static_cast<std::uint16_t>(records < MAX_COUNTED_RECORDS ? records : MAX_COUNTED_RECORDS);
  TableKeyChoice choice;
  choice.begin(deriveFileKey(stamp));
  for (int i = 0; i < count; ++i) {
    RecordBytes record;
    if (FileError e = readRecord(file, record)) return fail(READING_RECORD, e);
    choice.see(record);
  }
  key_ = choice.chosenKey();
  readBack = count > 0 && choice.readBack();
  return close();
}

bool ResultsReader::open() {
  *this = ResultsReader{};
  for (int tries = 1;; ++tries) {
    FileStamp judged, opened;
    if (!judgeTable(judged) || !openAt(opened)) return false;
    if (opened == judged || tries == OPENING_TRIES) return true;
    if (!close()) return false;
  }
}

bool ResultsReader::atEnd() const { return failed() || given_ >= count; }

bool ResultsReader::next(ResultRecord& record) {
  if (atEnd()) return false;
  RecordBytes bytes;
  if (FileError e = readRecord(file, bytes)) return fail(READING_RECORD, e);
  ++given_;
  record = unpackRecord(bytes);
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
