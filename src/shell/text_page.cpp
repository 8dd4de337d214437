/*
 * Writes one page row at the cursor, stopping at its first segment with empty text.
 */
#include "shell/text_page.h"

namespace minas {

void writeSegments(const PageRow& r) {
  setTextColor(r.segments[0].color);
  for (int i = 0; i < r.indent; ++i) writeChar(' ');
  for (const Segment& s : r.segments) {
    if (s.text.empty()) break;
    setTextColor(s.color);
    write(s.text);
  }
}

}  // namespace minas
