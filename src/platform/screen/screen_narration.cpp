#include "platform/screen/screen_narration.h"

#include "platform/screen/awaited_text.h"
#include "platform/screen/cell_runs.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/screen_model.h"
#include "platform/screen/spoken_sentences.h"
#include "platform/text/cp437.h"
#include "platform/text/number_to_text.h"
#include "platform/text/utf8.h"

namespace minas {

namespace {

// A gap this wide between two texts of a row parts them as columns do.
constexpr int COLUMN_GAP = 3;
// A run this long of one of these characters is a line drawn, not a word.
constexpr int RULE_RUN = 3;
constexpr std::string_view RULE_CHARACTERS = "~-=_*\xFA\xF9";

// Box drawing and blocks (CP437 0xB0 to 0xDF) frame texts; they say nothing.
bool drawnLine(unsigned char c) { return c >= 0xB0 && c <= 0xDF; }

bool ruleCharacter(unsigned char c) { return RULE_CHARACTERS.find(static_cast<char>(c)) != std::string_view::npos; }

// CP437 text as words: frames and rules go, blanks fold to one, a wide
// gap becomes a comma.
std::string wordsOf(std::string_view cp437) {
  std::string out;
  int blanks = 0;
  const auto n = static_cast<int>(cp437.size());
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(cp437[i]);
    int run = 1;
    while (i + run < n && static_cast<unsigned char>(cp437[i + run]) == c) ++run;
    if (c == ' ' || c == 0 || drawnLine(c) || (ruleCharacter(c) && run >= RULE_RUN)) {
      blanks += run;
      i += run - 1;
      continue;
    }
    if (!out.empty() && blanks > 0) out += blanks >= COLUMN_GAP ? ", " : " ";
    blanks = 0;
    appendUtf8(CP437_TO_UNICODE[c], out);
  }
  return out;
}

std::string rowWords(const TextScreen& s, int row, int endColumn) {
  std::string cp437;
  for (int column = 1; column < endColumn && column <= TEXT_COLUMNS; ++column) {
    cp437 += static_cast<char>(s.at(column, row).ch);
  }
  return wordsOf(cp437);
}

void addLine(std::string& lines, std::string_view line) {
  if (line.empty()) return;
  lines += line;
  lines += '\n';
}

std::string numberWords(int n) { return std::string(numberToText(static_cast<std::int32_t>(n)).view()); }

// Console text over the board is the game's last word.
std::string textOverBoard(const TextScreen& s) {
  std::string words;
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    const std::string w = rowWords(s, row, TEXT_COLUMNS + 1);
    if (w.empty()) continue;
    if (!words.empty()) words += ' ';
    words += w;
  }
  return words;
}

// Every row of cells, one character a cell, after what the characters mean.
void addBoardRows(const SurfaceGrid& g, std::string& lines) {
  std::string legend;
  for (const GridWords& w : g.words) {
    // A digit says what it is by itself.
    if (w.words.empty() || w.words[0] == w.symbol) continue;
    legend += legend.empty() ? "Casillas por fila: " : ", ";
    legend += w.symbol;
    legend += ' ';
    legend += w.words;
  }
  addLine(lines, legend);
  for (int row = 0; row < g.rows; ++row) {
    std::string line = "fila " + numberWords(row + 1) + ": ";
    for (int column = 0; column < g.columns; ++column) line += g.words[g.tags[row][column]].symbol;
    addLine(lines, line);
  }
}

// Every row of cells read as a player asks for one: "fila 5: 3 cubiertas, 1".
void addBoardRowReadings(const SurfaceGrid& g, std::string& lines) {
  for (int row = 0; row < g.rows; ++row) {
    GridWords cells[GRID_MAX_COLUMNS];
    for (int column = 0; column < g.columns; ++column) cells[column] = g.words[g.tags[row][column]];
    CellRunWords w;
    w.append("fila ");
    w.appendNumber(row + 1);
    w.append(": ");
    appendCellRuns(w, cells, g.columns);
    addLine(lines, w.view());
  }
}

std::string promptLine(AwaitedText awaited, const std::string& prompt) {
  const std::string_view ask = awaited == AwaitedText::NUMBER ? "Escriba un número: " : "Escriba el texto: ";
  return std::string(ask) + prompt;
}

}  // namespace

ScreenRecords screenRecords(ScreenModel& m) {
  return ScreenRecords{&m.text,           &m.surface,          &m.grid,
                       &m.texts,          m.description.words, m.description.screens,
                       m.awaited.awaited, m.awaited.lines,     &m.spoken};
}

bool ScreenNarrator::tell(const ScreenRecords& r) {
  const std::string before = words_.whole;
  const bool board = r.surface->open && r.grid->columns > 0;
  const bool newScreen = !told_ || r.screen != screen_ || board != words_.board;
  told_ = true;
  screen_ = r.screen;
  words_.news.clear();
  FixedText<SPOKEN_CAPACITY> said;
  SpeechKind kind = SpeechKind::SCREEN;
  if (r.spoken != nullptr) takeSaidWords(*r.spoken, said, kind);
  words_.kind = newScreen ? SpeechKind::SCREEN : kind;
  if (kind == SpeechKind::OUTCOME) words_.kind = kind;
  words_.urgent = words_.kind == SpeechKind::OUTCOME;
  words_.concluded = r.spoken != nullptr && r.spoken->concluded;
  words_.board = board;
  words_.gridColumns = board ? r.grid->columns : 0;
  words_.gridRows = board ? r.grid->rows : 0;
  words_.awaited = r.awaited;
  words_.label = std::string(r.name);
  if (board) {
    tellBoard(r, newScreen);
  } else {
    tellText(r, newScreen);
  }
  words_.speech = spokenSentences(words_.news, true);
  // The words handed are a sentence a line.
  const std::string spokenSaid = spokenSentences(said.view(), false);
  if (!words_.speech.empty() && !spokenSaid.empty()) words_.speech += ' ';
  words_.speech += spokenSaid;
  words_.news += said.view();
  return !words_.news.empty() || words_.whole != before;
}

void ScreenNarrator::tellText(const ScreenRecords& r, bool newScreen) {
  const TextScreen& s = *r.text;
  const bool newLine = r.awaited != AwaitedText::NONE && r.line != line_;
  line_ = r.line;
  if (newLine) {
    promptColumn_ = s.cursorColumn;
    promptRow_ = s.cursorRow;
  }
  words_.prompt = r.awaited == AwaitedText::NONE ? "" : rowWords(s, promptRow_, promptColumn_);
  words_.whole.clear();
  addLine(words_.whole, r.name);
  if (newScreen) addLine(words_.news, r.name);
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    const bool meant = r.spoken != nullptr && r.spoken->meant[row - 1];
    const std::string full = meant ? wordsOf(r.spoken->rows[row - 1].view()) : rowWords(s, row, TEXT_COLUMNS + 1);
    addLine(words_.whole, full);
    // What is being typed is the player's own: its echo is no news.
    const bool typing = r.awaited != AwaitedText::NONE && row == promptRow_;
    std::string& told = rows_[row - 1];
    const std::string now = typing ? words_.prompt : full;
    if (newScreen || now != told) addLine(words_.news, now);
    told = now;
  }
  if (r.awaited != AwaitedText::NONE) {
    const std::string ask = promptLine(r.awaited, words_.prompt);
    addLine(words_.whole, ask);
    if (newScreen || newLine) addLine(words_.news, ask);
  }
  words_.reading = spokenSentences(words_.whole, true);
}

void ScreenNarrator::tellBoard(const ScreenRecords& r, bool newScreen) {
  const SurfaceGrid& g = *r.grid;
  // After the game the arrow is gone: its last cell is still the one meant.
  words_.pointerColumn = g.lastPointerColumn;
  words_.pointerRow = g.lastPointerRow;
  words_.prompt.clear();
  const std::string over = textOverBoard(*r.text);
  if (!over.empty()) words_.label += ". " + over;
  // What the board's moves do is the game's to say: it hands the words.
  if (newScreen) addLine(words_.news, r.name);
  words_.whole.clear();
  addLine(words_.whole, r.name);
  if (r.spoken != nullptr) words_.whole += r.spoken->standing.view();
  std::string reading = words_.whole;
  addBoardRows(g, words_.whole);
  addBoardRowReadings(g, reading);
  words_.reading = spokenSentences(reading, false);
}

}  // namespace minas
