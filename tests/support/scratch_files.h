// Files for tests to work on: a fresh scratch directory, a file with chosen
// bytes and last-write stamp, and a file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/files.h"

namespace minas {

// A new, empty directory below TMPDIR (or the system's temporary
// directory), named `prefix` and a unique tail; empty when none was made.
std::string makeScratchDirectory(const char* prefix);

// Writes `size` bytes as the whole file `name` and sets its last-write time.
bool writeStampedFile(const char* name, const std::uint8_t* bytes, std::size_t size, const FileStamp& stamp);

// The size of file `name` in bytes, or -1 when there is none.
long fileSize(const char* name);

}  // namespace minas
