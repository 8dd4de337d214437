// The plain mode's lines fitted to the narrowest terminal: a line longer
// than PLAIN_LINE_COLUMNS characters is broken at its last space that
// fits, or where it fills the width when no space does, so no line wraps
// in the middle of a word on a terminal of 80 columns or on a braille
// display that follows it.
#pragma once

#include <string>
#include <string_view>

namespace minas {

inline constexpr int PLAIN_LINE_COLUMNS = 80;

// `text` (UTF-8, lines ended by '\n') with every line at most `columns`
// characters long.
std::string fitLines(std::string_view text, int columns = PLAIN_LINE_COLUMNS);

}  // namespace minas
