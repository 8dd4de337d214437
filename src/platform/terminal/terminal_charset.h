// The bytes that show a character in the terminal's character set: UTF-8
// where the locale's set is UTF-8, else the set itself (through iconv),
// the terminal's line-drawing set for the box lines the set lacks (acsc,
// switched in and out with smacs and rmacs), and the nearest ASCII for the
// rest. A terminal that did not ask for UTF-8 never gets it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_description.h"

namespace minas {

struct CharsetEntry {
  char32_t ch = 0;
  char bytes[4] = {};
  std::uint8_t length = 0;
  bool lineDrawing = false;  // `bytes` in the line-drawing set
};

struct TerminalCharset {
  bool utf8 = true;
  // The characters of code page 437 by their Unicode value, for a search.
  CharsetEntry entries[256];
  std::string enterLineDrawing = "\x1b(0", leaveLineDrawing = "\x1b(B";
};

// The set named `codeset` (nl_langinfo(CODESET)) for `terminal`'s
// line-drawing set.
TerminalCharset charsetFor(std::string_view codeset, const TerminalDescription& terminal);

// The locale's character set (LC_CTYPE from the environment).
std::string localeCodeset();

// The nearest ASCII character to CP437 byte `cp437`.
char asciiFold(unsigned char cp437);

// Appends the bytes that show `c` (a character of code page 437; a control
// character as a blank).
void appendCharacter(const TerminalCharset& charset, char32_t c, std::string& out);

}  // namespace minas
