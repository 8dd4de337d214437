// The scrambling of records with their file's one-byte key, so that the
// results cannot be read or edited with ordinary tools, and its inverse.
#pragma once

#include <cstdint>

#include "results/result_record.h"

namespace minas {

// In place. Only the name's characters up to its length and the three
// numbers change; the length byte and the bytes after the name stay.
void scrambleRecord(ResultRecord& record, std::uint8_t key);
// The exact inverse of scrambleRecord with the same key.
void unscrambleRecord(ResultRecord& record, std::uint8_t key);

}  // namespace minas
