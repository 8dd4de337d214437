// Reads MINAS.DAT in the current directory through the game's own results
// reader and prints one line per record: the name's length, its 15 bytes in
// hex, then timeSeconds, bombs and points. The end-to-end test uses it to
// check what the window run recorded and to learn how long its game took.
#include <cstdio>
#include <cstring>

#include "results/result_record.h"
#include "results/results_reader.h"

int main() {
  minas::ResultsReader reader;
  minas::ResultRecord record;
  if (reader.open()) {
    while (reader.next(record)) {
      std::printf("%d ", record.name.length);
      for (int i = 0; i < minas::PLAYER_NAME_LENGTH; ++i) {
        std::printf("%02x", static_cast<unsigned char>(record.name.chars[i]));
      }
      std::printf(" %u %u %u\n", record.timeSeconds, record.bombs, record.points);
    }
  }
  if (!reader.failed()) (void)reader.close();
  if (!reader.failed()) return 0;
  std::fprintf(stderr, "e2e_results: cannot %s %s: %s\n", reader.failedOperation(), minas::RESULTS_FILE_NAME,
               std::strerror(reader.error));
  reader.closeQuietly();
  return 1;
}
