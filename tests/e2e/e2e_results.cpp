// Reads MINAS.DAT in the current directory through the game's own results
// code and prints one line per record: the name's length, its 15 bytes in
// hex, then timeSeconds, bombs and points. The end-to-end test uses it to
// check what the window run recorded and to learn how long its game took.
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/result_record.h"
#include "results/results_update.h"

int main() {
  minas::RecordFile file;
  if (const minas::FileError e = minas::openRecordFile(file, minas::RESULTS_FILE_NAME, minas::RESULT_RECORD_SIZE)) {
    std::fprintf(stderr, "e2e_results: cannot open %s: %s\n", minas::RESULTS_FILE_NAME, std::strerror(e));
    return 1;
  }
  std::uint8_t key = 0;
  if (const minas::FileError e = minas::resultsFileKey(file, key)) {
    std::fprintf(stderr, "e2e_results: cannot read the stamp: %s\n", std::strerror(e));
    return 1;
  }
  for (;;) {
    bool atEnd = false;
    if (const minas::FileError e = minas::atEndOfFile(file, atEnd)) {
      std::fprintf(stderr, "e2e_results: %s\n", std::strerror(e));
      return 1;
    }
    if (atEnd) break;
    minas::RecordBytes bytes;
    if (const minas::FileError e = minas::readRecord(file, bytes)) {
      std::fprintf(stderr, "e2e_results: cannot read a record: %s\n", std::strerror(e));
      return 1;
    }
    minas::ResultRecord record = minas::unpackRecord(bytes);
    minas::unscrambleRecord(record, key);
    std::printf("%d ", record.name.length);
    for (int i = 0; i < minas::PLAYER_NAME_LENGTH; ++i) {
      std::printf("%02x", static_cast<unsigned char>(record.name.chars[i]));
    }
    std::printf(" %u %u %u\n", record.timeSeconds, record.bombs, record.points);
  }
  return minas::closeFile(file) == 0 ? 0 : 1;
}
