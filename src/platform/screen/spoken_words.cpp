#include "platform/screen/spoken_words.h"

namespace minas {

namespace {

void appendLines(FixedText<SPOKEN_CAPACITY>& to, std::string_view utf8) {
  to.append(utf8);
  if (!utf8.empty() && utf8.back() != '\n') to.append("\n");
}

}  // namespace

void sayWords(SpokenWords& r, std::string_view utf8, SpeechKind kind, bool kept) {
  if (utf8.empty()) return;
  if (kind == SpeechKind::OUTCOME) {
    r.said.clear();
    r.kind = SpeechKind::OUTCOME;
    r.concluded = true;
  } else if (kind == SpeechKind::MOVE && r.lastKind == SpeechKind::MOVE && !r.lastKept && !r.said.empty()) {
    r.said.cut(r.lastStart);
  }
  if (r.said.empty()) r.kind = kind;
  if (kind > r.kind) r.kind = kind;
  r.lastStart = r.said.length;
  r.lastKind = kind;
  r.lastKept = kept;
  appendLines(r.said, utf8);
}

void standWords(SpokenWords& record, std::string_view utf8) {
  record.standing.clear();
  record.standing.append(utf8);
  if (!utf8.empty() && utf8.back() != '\n') record.standing.append("\n");
}

void setRowWords(SpokenWords& record, int row, std::string_view cp437) {
  if (row < 1 || row > TEXT_ROWS) return;
  record.rows[row - 1].clear();
  record.rows[row - 1].append(cp437);
  record.meant[row - 1] = true;
}

void clearRowWords(SpokenWords& record, int row) {
  if (row >= 1 && row <= TEXT_ROWS) record.meant[row - 1] = false;
}

void takeSaidWords(SpokenWords& record, FixedText<SPOKEN_CAPACITY>& said, SpeechKind& kind) {
  said = record.said;
  kind = record.kind;
  record.said.clear();
  record.kind = SpeechKind::SCREEN;
  record.lastStart = 0;
  record.lastKind = SpeechKind::SCREEN;
  record.lastKept = false;
}

}  // namespace minas
