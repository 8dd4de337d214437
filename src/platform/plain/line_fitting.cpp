#include "platform/plain/line_fitting.h"

namespace minas {

namespace {

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Appends `line` (without its end) to `out` in pieces of at most `columns`.
void fitLine(std::string_view line, int columns, std::string& out) {
  for (;;) {
    // Where the line's first `columns` characters end, and its last space
    // within them.
    std::size_t end = 0, space = std::string_view::npos;
    int characters = 0;
    while (end < line.size()) {
      if (!continuesCharacter(line[end])) {
        if (characters == columns) break;
        ++characters;
        if (line[end] == ' ') space = end;
      }
      ++end;
    }
    if (end == line.size()) {
      out += line;
      return;
    }
    // A space just past the width ends the piece as well as one within it.
    if (line[end] == ' ') space = end;
    const std::size_t cut = space != std::string_view::npos && space > 0 ? space : end;
    std::size_t kept = cut;
    while (kept > 0 && line[kept - 1] == ' ') --kept;
    out += line.substr(0, kept > 0 ? kept : cut);
    out += '\n';
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty()) return;
  }
}

}  // namespace

std::string fitLines(std::string_view text, int columns) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    fitLine(text.substr(0, end), columns, out);
    if (end == std::string_view::npos) break;
    out += '\n';
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace minas
