// One character in UTF-8, for what leaves the game as text of today's
// systems: the terminal's output and the screen's words.
#pragma once

#include <string>

namespace minas {

// Writes `c` (below U+10000: every character of code page 437) in UTF-8
// into `out`, which has room for 3 bytes; gives how many it took.
constexpr int encodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// Appends `c` in UTF-8.
inline void appendUtf8(char32_t c, std::string& out) {
  char bytes[3] = {};
  out.append(bytes, static_cast<std::size_t>(encodeUtf8(c, bytes)));
}

}  // namespace minas
