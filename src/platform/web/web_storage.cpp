#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cerrno>

#include "platform/system/files.h"

// The answers of the page's storage calls (web_page.js).
enum StorageAnswer { STORAGE_OK = 0, STORAGE_BLOCKED = 1, STORAGE_FULL = 2, STORAGE_FAILED = 3, STORAGE_STALE = 4 };

EM_ASYNC_JS(int, mountPageStorage, (), { return await minasPage.mountStorage(FS, MEMFS); });
EM_ASYNC_JS(int, lockPageStorage, (const char* name), { return await minasPage.lockStorage(FS, UTF8ToString(name)); });
EM_ASYNC_JS(int, unlockPageStorage, (), { return await minasPage.unlockStorage(FS); });
EM_ASYNC_JS(int, refreshPageStorage, (), { return await minasPage.refreshStorage(FS); });

namespace minas {

namespace {

StorageFailure storageFailed = nullptr;

FileError errorFor(int answer) {
  switch (answer) {
    case STORAGE_OK:
      return 0;
    case STORAGE_BLOCKED:
      return EACCES;
    case STORAGE_FULL:
      return ENOSPC;
    case STORAGE_STALE:
      return ESTALE;
    default:
      return EIO;
  }
}

// A file opened outside the results lock is read as the other tabs stored
// it, as a copy of the game on the desktop reads the disk. When the storage
// cannot be read, the folder stays as it was loaded.
FileError openStoredFile(RecordFile& file, const char* name, int recordSize) {
  (void)refreshPageStorage();
  return POSIX_FILE_OPERATIONS.openRecordFile(file, name, recordSize);
}

// In place of the file lock of the desktop: a Web Lock that every tab of
// the page shares, under which web_page.js loads the folder again.
FileError lockWebStorage(FileLock& lock, const char* name) {
  if (lock.probeOnly) return 0;  // no folder permissions to look at here
  if (FileError e = errorFor(lockPageStorage(name))) {
    storageFailed(e, false);
    return e;
  }
  lock.descriptor = 0;  // held
  return 0;
}

// Stores the folder before the lock goes. Storing is all or nothing: when
// it fails, what the browser held stays as it was, and the error is the
// program's end, as a full disk's is; when another tab stored meanwhile
// (no Web Locks kept it out), nothing is stored and the caller records
// again on the folder as that tab left it.
FileError unlockWebStorage(FileLock& lock) {
  if (lock.descriptor < 0) return 0;
  lock.descriptor = -1;
  const FileError e = errorFor(unlockPageStorage());
  if (e != 0 && e != ESTALE) storageFailed(e, true);
  return e;
}

}  // namespace

void openWebStorage(StorageFailure failed) {
  storageFailed = failed;
  (void)mountPageStorage();
  // The POSIX calls work as they are on Emscripten's in-memory folder; the
  // lock and the loads are the page's.
  static FileOperations operations = POSIX_FILE_OPERATIONS;
  operations.openRecordFile = openStoredFile;
  operations.lockFile = lockWebStorage;
  operations.unlockFile = unlockWebStorage;
  setFileOperations(&operations);
}

}  // namespace minas
