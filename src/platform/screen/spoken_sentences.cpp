#include "platform/screen/spoken_sentences.h"

namespace minas {

namespace {

// Speech pauses here already: a stop is not added.
bool endsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == ':' || c == ';'; }

bool goesOn(char c) { return c == ',' || c == ';'; }

// A lower-case letter starts `line`: ASCII, or a Latin-1 one in UTF-8
// (0xC3 0xA0 to 0xC3 0xBF: "á", "ñ", ...).
bool startsLowerCase(std::string_view line) {
  if (line.empty()) return false;
  const auto c = static_cast<unsigned char>(line[0]);
  if (c >= 'a' && c <= 'z') return true;
  return c == 0xC3 && line.size() > 1 && static_cast<unsigned char>(line[1]) >= 0xA0;
}

}  // namespace

std::string spokenSentences(std::string_view lines, bool rows) {
  std::string out;
  std::string_view rest = lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    if (!out.empty()) out += ' ';
    out += line;
    const char last = line.back();
    if ((rows && goesOn(last)) || endsSentence(last)) continue;
    if (last == ',') {
      out.back() = '.';
      continue;
    }
    // Only text follows a stop-less row: a number or a capital starts anew.
    if (!rows || !startsLowerCase(rest)) out += '.';
  }
  if (!out.empty() && goesOn(out.back())) out.back() = '.';
  return out;
}

}  // namespace minas
