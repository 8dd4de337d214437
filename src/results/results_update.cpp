#include "results/results_update.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/present/close_request.h"
#include "platform/present/display.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/system/clock.h"
#include "platform/text/cp437.h"
#include "results/file_key.h"
#include "results/record_scrambling.h"
#include "results/results_error.h"

namespace minas {

void failResultsUpdate(ResultsUpdate& update, FileError error, const char* operation, const char* fileName,
                       bool writing) {
  // The report may wait for the player; nothing of the update may stay
  // held meanwhile, least of all the lock another copy waits for.
  update.oldTable.closeQuietly();
  if (update.temporaryFile.isOpen()) (void)closeFile(update.temporaryFile);
  if (update.temporaryExists) (void)deleteFile(TEMPORARY_FILE_NAME);
  update.temporaryExists = false;
  (void)unlockFile(update.lock);  // nothing of a failed update is to be kept
  failResultsFile(error, operation, fileName, writing);
}

void failReadingOldTable(ResultsUpdate& update) {
  const ResultsReader& reader = update.oldTable;
  failResultsUpdate(update, reader.error, reader.failedOperation(), RESULTS_FILE_NAME, false);
}

namespace {

// Another copy of the game (or a copy stopped in its recording) may hold
// the lock: the wait says so after a moment, keeps the window alive, ends
// on a close, and is bounded.
constexpr std::int64_t LOCK_NOTICE_MS = 500;
constexpr std::int64_t LOCK_GIVE_UP_MS = 30000;
// Blank on the menu, which shows while a result is recorded, and within
// the 23 rows of the smallest terminal the game plays in.
constexpr int LOCK_NOTICE_ROW = 23;
constexpr std::string_view LOCK_NOTICE = "Otra copia del juego está guardando sus resultados. Esperando..."_cp;
constexpr std::string_view NOTICE_BLANK = "                                                                ";
static_assert(NOTICE_BLANK.size() == LOCK_NOTICE.size());

void noteTheWait(std::string_view text) {
  writeAt(1, LOCK_NOTICE_ROW, TEXT_YELLOW, text);
  display().pause(1);  // shown at once, and the window's events handled
}

[[noreturn]] void failLocking(ResultsUpdate& update, FileError e) {
  const bool lockFileFailed = update.lock.fileName != nullptr;
  failResultsUpdate(update, e, "lock", lockFileFailed ? LOCK_FILE_NAME : "the directory of MINAS.DAT", true);
}

}  // namespace

bool tryResultsUpdate(ResultsUpdate& update) {
  const FileError e = lockFile(update.lock, LOCK_FILE_NAME);
  if (e == EWOULDBLOCK) return false;
  if (e != 0) failLocking(update, e);
  return true;
}

void beginResultsUpdate(ResultsUpdate& update) {
  const std::int64_t start = getSteadyMilliseconds();
  bool noticeShown = false;
  for (;;) {
    const FileError e = lockFile(update.lock, LOCK_FILE_NAME);
    if (e == 0) break;
    const std::int64_t waited = getSteadyMilliseconds() - start;
    if (e != EWOULDBLOCK || waited >= LOCK_GIVE_UP_MS) {
      if (noticeShown) noteTheWait(NOTICE_BLANK);
      failLocking(update, e);
    }
    if (waited >= LOCK_NOTICE_MS && !noticeShown) {
      noteTheWait(LOCK_NOTICE);
      noticeShown = true;
    }
    display().pause(1);
    if (closeRequested()) endForCloseRequest("the result could not be recorded: another copy holds the results lock");
  }
  if (noticeShown) noteTheWait(NOTICE_BLANK);
}

void cancelResultsUpdate(ResultsUpdate& update) {
  update.oldTable.closeQuietly();  // only read: nothing to lose
  (void)unlockFile(update.lock);
}

namespace {

// Writes the whole table to MINAS.TMP, scrambled with the key of the stamp
// that the file will keep, and leaves it flushed and closed.
void writeTemporaryFile(ResultsUpdate& update, const ResultsTable& table) {
  RecordFile& file = update.temporaryFile;
  const auto fail = [&](FileError e, const char* operation, bool writing) {
    failResultsUpdate(update, e, operation, TEMPORARY_FILE_NAME, writing);
  };
  if (FileError e = createRecordFile(file, TEMPORARY_FILE_NAME, RESULT_RECORD_SIZE)) fail(e, "create", true);
  update.temporaryExists = true;

  // The key must follow from the stamp as the file system keeps it, which
  // may be coarser than what it reports for a new file: set the stamp once,
  // read it back, and take that as the captured stamp.
  FileStamp created, captured, kept;
  if (FileError e = getFileStamp(file, created)) fail(e, "read the date of", false);
  if (FileError e = setFileStamp(file, created)) fail(e, "set the date of", true);
  if (FileError e = getFileStamp(file, captured)) fail(e, "read the date of", false);
  const std::uint8_t key = deriveFileKey(captured);

  for (int i = 0; i < table.count; ++i) {
    ResultRecord copy = table.records[i];
    scrambleRecord(copy, key);
    RecordBytes bytes;
    packRecord(copy, bytes);
    if (FileError e = writeRecord(file, bytes)) fail(e, "write", true);
  }

  // Writing moved the stamp; flushing, closing and renaming do not.
  if (FileError e = setFileStamp(file, captured)) fail(e, "set the date of", true);
  if (FileError e = getFileStamp(file, kept)) fail(e, "read the date of", false);
  if (deriveFileKey(kept) != key) fail(EIO, "set the date of", true);
  if (FileError e = flushFile(file)) fail(e, "flush", true);
  if (FileError e = closeFile(file)) fail(e, "close", true);
}

}  // namespace

FileError chooseDamagedCopyName(const char*& name) {
  const char* oldest = DAMAGED_COPY_NAMES[0];
  FileStamp oldestStamp;
  for (int i = 0; i < DAMAGED_COPIES; ++i) {
    name = DAMAGED_COPY_NAMES[i];
    FileStamp stamp;
    const FileError e = getNameStamp(name, stamp);
    if (e == ENOENT) return 0;
    if (e != 0) return e;
    const bool older = stamp.seconds < oldestStamp.seconds ||
                       (stamp.seconds == oldestStamp.seconds && stamp.nanoseconds < oldestStamp.nanoseconds);
    if (i == 0 || older) {
      oldest = name;
      oldestStamp = stamp;
    }
  }
  name = oldest;
  return 0;
}

void reportOvertakenUpdate() { failResultsFile(ESTALE, "write", RESULTS_FILE_NAME, true); }

bool finishResultsUpdate(ResultsUpdate& update, const ResultsTable& table, bool keepOldAsDamaged) {
  writeTemporaryFile(update, table);
  const char* keptAs = nullptr;
  if (keepOldAsDamaged) {
    if (FileError e = chooseDamagedCopyName(keptAs)) failResultsUpdate(update, e, "read the date of", keptAs, false);
    const FileError e = renameFile(RESULTS_FILE_NAME, keptAs);
    if (e != 0 && e != ENOENT) failResultsUpdate(update, e, "rename", RESULTS_FILE_NAME, true);
  }
  if (FileError e = renameFile(TEMPORARY_FILE_NAME, RESULTS_FILE_NAME)) {
    if (keepOldAsDamaged) (void)renameFile(keptAs, RESULTS_FILE_NAME);
    failResultsUpdate(update, e, "rename", TEMPORARY_FILE_NAME, true);
  }
  update.temporaryExists = false;
  if (FileError e = flushDirectory()) failResultsUpdate(update, e, "flush the directory of", RESULTS_FILE_NAME, true);
  return unlockFile(update.lock) != ESTALE;
}

}  // namespace minas
