#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cerrno>

#include "platform/record_file.h"

// The answers of the page's storage calls (web_page.js).
enum StorageAnswer { STORAGE_OK = 0, STORAGE_BLOCKED = 1, STORAGE_FULL = 2, STORAGE_FAILED = 3 };

EM_ASYNC_JS(int, mountPageStorage, (), { return await minasPage.mountStorage(FS, IDBFS); });
EM_ASYNC_JS(int, lockPageStorage, (const char* name), { return await minasPage.lockStorage(FS, UTF8ToString(name)); });
EM_JS(void, unlockPageStorage, (), { minasPage.unlockStorage(); });

namespace minas {

namespace {

FileError errorFor(int answer) {
  switch (answer) {
    case STORAGE_OK: return 0;
    case STORAGE_BLOCKED: return EACCES;
    case STORAGE_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

void openWebStorage() { (void)mountPageStorage(); }

// In place of the file lock of the desktop: the page takes it through
// web_page.js, which reloads the folder under it.
FileError lockFile(FileLock& lock, const char* name) {
  if (FileError e = errorFor(lockPageStorage(name))) return e;
  lock.descriptor = 0;  // held
  return 0;
}

void unlockFile(FileLock& lock) {
  if (lock.descriptor < 0) return;
  unlockPageStorage();
  lock.descriptor = -1;
}

}  // namespace minas
