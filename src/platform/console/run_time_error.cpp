#include "platform/console/run_time_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/present/close_request.h"
#include "platform/present/display.h"
#include "platform/system/signals.h"

namespace minas {

int runTimeErrorFor(int errnoValue, bool writing) {
  switch (errnoValue) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_FILE_NOT_OPEN;
    default:
      return writing ? ERROR_DISK_WRITE : ERROR_DISK_READ;
  }
}

void reportRunTimeError(int code, std::string_view operation, std::string_view fileName, int systemError) {
  std::string message =
      "Runtime error " + std::to_string(code) + ": cannot " + std::string(operation) + " " + std::string(fileName);
  if (systemError != 0) message += ": " + std::string(std::strerror(systemError));
  std::fprintf(stderr, "minas: %s\n", message.c_str());
  std::fflush(stderr);
  // Whatever ends the program from now on, it ends with this error's code:
  // a signal while the report is up as much as a close asked for before it,
  // which needs no report on screen any more.
  endAtOnceOnSignal(code);
  if (!closeRequested()) display().showError("minas", message);
  endProgram(code);
}

}  // namespace minas
