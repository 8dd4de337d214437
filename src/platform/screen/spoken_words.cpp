/*
 * Keeps one record of words waiting to be spoken and lets callers add to it, replace parts of it
 * or drain it. sayWords queues lines by kind until takeSaidWords copies them out and resets the
 * queue. Standing text, row words and the concluded flag outlast that and go back to their
 * defaults only through clearSpokenWords.
 */
#include "platform/screen/spoken_words.h"

namespace minas {

namespace {

SpokenWords record;

void appendLines(FixedText<SPOKEN_CAPACITY>& to, std::string_view utf8) {
  to.append(utf8);
  if (!utf8.empty() && utf8.back() != '\n') to.append("\n");
}

}  // namespace

SpokenWords& spokenWords() { return record; }

void clearSpokenWords() { record = SpokenWords{}; }

void sayWords(std::string_view utf8, SpeechKind kind, bool kept) {
  if (utf8.empty()) return;
  SpokenWords& r = record;
  if (kind == SpeechKind::OUTCOME) {
    r.said.clear();
    r.kind = SpeechKind::OUTCOME;
    r.concluded = true;
  } else if (kind == SpeechKind::MOVE && r.lastKind == SpeechKind::MOVE && !r.lastKept && !r.said.empty()) {
    // With a 2-byte reading queued, a move starts at 2; the next move cuts back to 2 and the
    // reading survives.
    r.said.cut(r.lastStart);
  }
  if (r.said.empty()) r.kind = kind;
  if (kind > r.kind) r.kind = kind;
  r.lastStart = r.said.length;
  r.lastKind = kind;
  r.lastKept = kept;
  appendLines(r.said, utf8);
}

void standWords(std::string_view utf8) {
  record.standing.clear();
  record.standing.append(utf8);
  if (!utf8.empty() && utf8.back() != '\n') record.standing.append("\n");
}

void setRowWords(int row, std::string_view cp437) {
  if (row < 1 || row > TEXT_ROWS) return;
  record.rows[row - 1].clear();
  // Empty words still set `meant`, so the row reads as nothing rather than as shown.
  record.rows[row - 1].append(cp437);
  record.meant[row - 1] = true;
}

void clearRowWords(int row) {
  if (row >= 1 && row <= TEXT_ROWS) record.meant[row - 1] = false;
}

void takeSaidWords(FixedText<SPOKEN_CAPACITY>& said, SpeechKind& kind) {
  said = record.said;
  kind = record.kind;
  record.said.clear();
  record.kind = SpeechKind::SCREEN;
  record.lastStart = 0;
  record.lastKind = SpeechKind::SCREEN;
  record.lastKept = false;
}

}  // namespace minas
