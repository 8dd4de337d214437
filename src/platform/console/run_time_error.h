// The fatal error report of the program, in the manner of a DOS run-time
// error: it names the operation, the file and the system's reason, shows
// them on stderr and over the window, and ends the program with the DOS
// error number as exit code.
#pragma once

#include <string_view>

namespace minas {

enum RunTimeError {
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_DISK_READ = 100,
  ERROR_DISK_WRITE = 101,
  ERROR_FILE_NOT_OPEN = 103,
};

// The DOS number that fits a POSIX errno value for a read (or a write).
int runTimeErrorFor(int errnoValue, bool writing);

// `systemError` is an errno value (0 when there is none).
[[noreturn]] void reportRunTimeError(int code, std::string_view operation, std::string_view fileName, int systemError);

}  // namespace minas
