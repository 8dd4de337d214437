// One character in UTF-8, for what leaves the game as text of today's
// systems: the terminal's output and the screen's words.
#pragma once

#include <string>

namespace minas {

// Appends `c` (below U+10000: every character of code page 437) in UTF-8.
inline void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace minas
