/*
 * Prepares scratch directories and files with POSIX calls and reports a failed call through the
 * return value.
 */
#include "support/scratch_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace minas {

std::string makeScratchDirectory(const char* prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp() replaces the X's in place, so `pattern` then holds the real path.
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

bool writeStampedFile(const char* name, const std::uint8_t* bytes, std::size_t size, const FileStamp& stamp) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = size == 0 || write(fd, bytes, size) == static_cast<ssize_t>(size);
  const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(stamp.seconds), stamp.nanoseconds}};
  // The stamp comes after the write, which would change it. Both calls stand left of &&, so a
  // failed write still reaches close().
  written = futimens(fd, times) == 0 && written;
  return close(fd) == 0 && written;
}

long fileSize(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace minas
