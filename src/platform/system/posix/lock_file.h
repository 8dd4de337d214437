// The lock of the POSIX file layer where a directory cannot be locked: a
// lock file, made for the time of the lock; it waits a moment as lockFile
// does (platform/system/files.h).
// Declared apart so that a test can take this way on a file system that
// locks directories.
#pragma once

#include "platform/system/files.h"

namespace minas {

[[nodiscard]] FileError lockWithLockFile(FileLock& lock, const char* name);

}  // namespace minas
