// Any bytes as MINAS.DAT, through start-up, the best-times screen and a
// recording. Nothing may crash or touch memory it does not own, and what
// the game leaves behind must be a table it can read again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "results/best_times.h"
#include "results/result_ranking.h"
#include "results/results_reader.h"
#include "results/results_setup.h"
#include "results/results_update.h"
#include "results/score.h"
#include "support/headless_display.h"
#include "support/scratch_files.h"

namespace {

using namespace minas;

HeadlessDisplay* screen = nullptr;

// The input: 3 bytes for the time of day of the file's stamp (so every key
// gets its turn), 2 for the mines and time of the new result, 1 for its name's
// length; the rest is MINAS.DAT.
constexpr std::size_t HEADER_SIZE = 6;
constexpr std::int64_t STAMP_DAY = 20000;

void check(bool holds, const char* what) { fuzzCheck(holds, "results_fuzz", what); }

// The keys the screen waits for: one per full page, and the last prompt.
int keysForPages(int records) { return 1 + (records >= 14 ? 1 + (records - 14) / 14 : 0); }

void showTable(std::uint16_t recordCount) {
  for (int i = keysForPages(recordCount); i > 0; --i) screen->key('x');
  try {
    showBestTimes(recordCount);
  } catch (const ScriptExhausted&) {
    check(false, "the screen waited for more keys than its pages need");
  }
  check(screen->scriptEmpty(), "the screen waited for fewer keys than its pages need");
}

void writeResultsFile(const std::uint8_t* bytes, std::size_t size, std::int64_t secondOfDay) {
  check(writeStampedFile(RESULTS_FILE_NAME, bytes, size, FileStamp{STAMP_DAY * 86400 + secondOfDay, 0}),
        "cannot write MINAS.DAT");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game writes its files into the current directory: a scratch one.
  const std::string directory = makeScratchDirectory("minas-fuzz-");
  check(!directory.empty() && chdir(directory.c_str()) == 0, "no scratch directory");
  screen = new HeadlessDisplay();
  screen->install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t header[HEADER_SIZE] = {};
  for (std::size_t i = 0; i < HEADER_SIZE && i < size; ++i) header[i] = data[i];
  const std::uint8_t* file = size > HEADER_SIZE ? data + HEADER_SIZE : data;
  const std::size_t bytesInFile = size > HEADER_SIZE ? size - HEADER_SIZE : 0;
  unlink(DAMAGED_COPY_NAMES[0]);
  writeResultsFile(file, bytesInFile, (header[0] | header[1] << 8 | header[2] << 16) % 86400);

  ResultRecord current;
  current.name.assign(DEFAULT_PLAYER_NAME);
  current.timeSeconds = DEFAULT_RESULT_SECONDS;
  std::uint16_t recordCount = 0xFFFF;
  setUpResultsFile(current, recordCount);
  const bool whole = bytesInFile % RESULT_RECORD_SIZE == 0;
  const bool kept = fileSize(DAMAGED_COPY_NAMES[0]) == static_cast<long>(bytesInFile);
  check(whole != kept, "a damaged file was not kept, or a valid one was taken for damaged");
  check(recordCount == (whole ? static_cast<std::uint16_t>(bytesInFile / RESULT_RECORD_SIZE) : 1),
        "start-up miscounted the records");
  showTable(recordCount);

  // A result as a game gives it: its points follow from its mines and time.
  ResultRecord result;
  result.bombs = static_cast<std::uint16_t>((header[3] | header[4] << 8) % (MAX_RECORDED_MINES + 1));
  result.timeSeconds = static_cast<std::uint16_t>(header[3] * 257 + header[4]);
  result.points = computePoints(result.bombs, result.timeSeconds);
  result.name.length = header[5] % (PLAYER_NAME_LENGTH + 1);
  for (int i = 0; i < PLAYER_NAME_LENGTH; ++i) result.name.chars[i] = static_cast<char>(header[5] + 31 * i);
  const std::uint16_t before = recordCount;
  recordResult(result, recordCount);
  check(recordCount == (before < MAX_RESULTS ? before + 1 : MAX_RESULTS), "recording miscounted the records");
  check(fileSize(RESULTS_FILE_NAME) == recordCount * RESULT_RECORD_SIZE, "the new table has the wrong size");
  check(fileSize(TEMPORARY_FILE_NAME) < 0, "MINAS.TMP was left behind");
  ResultsReader reader;
  check(reader.open() && reader.count == recordCount, "the new table does not read back");
  check(reader.close(), "the new table cannot be closed");
  showTable(recordCount);
  return 0;
}
