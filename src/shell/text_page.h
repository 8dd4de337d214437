// Pages of text written from the top, row after row, each row as coloured
// segments: the help and farewell screens.
#pragma once

#include <span>
#include <string_view>

#include "platform/console/screen_calls.h"
#include "platform/screen/text_screen.h"

namespace minas {

struct Segment {
  int color;
  std::string_view text;
};

inline constexpr int MAX_SEGMENTS = 5;

struct PageRow {
  int row;
  int indent;  // spaces first, in the first segment's colour
  Segment segments[MAX_SEGMENTS];
};

// A row that reached column 80 would wrap and push the rest of the page down.
constexpr bool rowsFitTheScreen(std::span<const PageRow> rows) {
  for (const PageRow& r : rows) {
    std::size_t width = static_cast<std::size_t>(r.indent);
    for (const Segment& s : r.segments) width += s.text.size();
    if (width >= TEXT_COLUMNS) return false;
  }
  return true;
}

// Writes the row's indent and segments at the cursor; no line end.
void writeSegments(const PageRow& row);

}  // namespace minas
