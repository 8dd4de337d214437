#include "platform/screen/screen_narration.h"

#include "platform/screen/awaited_text.h"
#include "platform/screen/screen_description.h"
#include "platform/text/author_credit.h"
#include "platform/text/cp437.h"
#include "platform/text/number_to_text.h"
#include "platform/text/utf8.h"

namespace minas {

namespace {

constexpr int SURFACE_GLYPH = 8;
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

// The surface's standing texts between pixel rows `top` and `bottom`, the
// author's credit left out: it is no news.
std::string surfaceWords(const ScreenRecords& r, int top, int bottom) {
  std::string words;
  for (int i = 0; i < r.texts->count; ++i) {
    const SurfaceText& t = r.texts->texts[i];
    if (t.y < top || t.y >= bottom || t.text.view() == AUTHOR_CREDIT || !textStands(*r.surface, t)) continue;
    const std::string w = wordsOf(t.text.view());
    if (w.empty()) continue;
    if (!words.empty()) words += ", ";
    words += w;
  }
  return words;
}

// What the board shows now, a line each ("" where it shows nothing).
struct BoardWords {
  std::string name, status, clock, outcome, cell;
};

BoardWords boardWords(const ScreenRecords& r) {
  const SurfaceGrid& g = *r.grid;
  BoardWords b;
  b.name = std::string(r.name);
  b.status = surfaceWords(r, 0, g.top - SURFACE_GLYPH + 1);
  const std::string clock = surfaceWords(r, g.top + g.rows * g.cellHeight, SURFACE_HEIGHT);
  if (!clock.empty()) b.clock = "Tiempo: " + clock;
  // Console text over the board is the game's last word.
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    const std::string w = rowWords(*r.text, row, TEXT_COLUMNS + 1);
    if (w.empty()) continue;
    if (!b.outcome.empty()) b.outcome += ' ';
    b.outcome += w;
  }
  const int column = g.lastPointerColumn, row = g.lastPointerRow;
  if (g.has(column, row)) {
    b.cell = "fila " + numberWords(row + 1) + ", columna " + numberWords(column + 1) + ": " +
             std::string(g.words[g.tags[row][column]].words);
  }
  return b;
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

std::string promptLine(AwaitedText awaited, const std::string& prompt) {
  const std::string_view ask = awaited == AwaitedText::NUMBER ? "Escriba un número: " : "Escriba el texto: ";
  return std::string(ask) + prompt;
}

}  // namespace

ScreenRecords currentScreenRecords() {
  return ScreenRecords{&textScreen(),       &graphicsSurface(), &surfaceGrid(), &surfaceTexts(),
                       screenDescription(), describedScreens(), awaitedText(),  awaitedLines()};
}

bool ScreenNarrator::tell(const ScreenRecords& r, bool clockAsked) {
  const std::string before = words_.whole;
  const bool board = r.surface->open && r.grid->columns > 0;
  const bool newScreen = !told_ || r.screen != screen_ || board != words_.board;
  told_ = true;
  screen_ = r.screen;
  words_.news.clear();
  words_.urgent = false;
  words_.board = board;
  words_.gridColumns = board ? r.grid->columns : 0;
  words_.gridRows = board ? r.grid->rows : 0;
  words_.awaited = r.awaited;
  words_.label = std::string(r.name);
  if (board) {
    tellBoard(r, newScreen, clockAsked);
  } else {
    tellText(r, newScreen);
  }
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
    const std::string full = rowWords(s, row, TEXT_COLUMNS + 1);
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
}

void ScreenNarrator::tellBoard(const ScreenRecords& r, bool newScreen, bool clockAsked) {
  const SurfaceGrid& g = *r.grid;
  // After the game the arrow is gone: its last cell is still the one meant.
  words_.pointerColumn = g.lastPointerColumn;
  words_.pointerRow = g.lastPointerRow;
  const BoardWords now = boardWords(r);
  const int changed = takeChangedCells(g);
  const bool moved = g.lastPointerColumn != toldColumn_ || g.lastPointerRow != toldRow_;
  toldColumn_ = g.lastPointerColumn;
  toldRow_ = g.lastPointerRow;

  words_.prompt.clear();
  if (!now.outcome.empty()) words_.label += ". " + now.outcome;
  std::string& news = words_.news;
  if (newScreen) {
    for (const std::string* line : {&now.name, &now.status, &now.cell}) addLine(news, *line);
  } else if (now.outcome != outcome_ && !now.outcome.empty()) {
    words_.urgent = true;
    for (const std::string* line : {&now.outcome, &now.cell, &now.status, &now.clock}) addLine(news, *line);
  } else {
    if (changed > 1) addLine(news, "se abren " + numberWords(changed) + " casillas");
    if (changed > 0 || moved) addLine(news, now.cell);
    if (now.status != status_ || clockAsked) addLine(news, now.status);
    if (clockAsked) addLine(news, now.clock);
  }
  status_ = now.status;
  outcome_ = now.outcome;

  words_.whole.clear();
  for (const std::string* line : {&now.name, &now.status, &now.outcome, &now.cell}) addLine(words_.whole, *line);
  // A copy that changed every second would keep a reader's review moving.
  if (!now.outcome.empty()) addLine(words_.whole, now.clock);
  addBoardRows(g, words_.whole);
}

int ScreenNarrator::takeChangedCells(const SurfaceGrid& g) {
  int changed = 0;
  for (int row = 0; row < g.rows; ++row) {
    for (int column = 0; column < g.columns; ++column) {
      if (g.tags[row][column] != tags_[row][column]) ++changed;
      tags_[row][column] = g.tags[row][column];
    }
  }
  return changed;
}

}  // namespace minas
