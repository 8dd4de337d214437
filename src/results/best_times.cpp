#include "results/best_times.h"

#include "platform/console/click_reading.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/spoken_words.h"
#include "platform/screen/text_colors.h"
#include "platform/screen/text_screen.h"
#include "platform/screen/time_text.h"
#include "platform/text/author_credit.h"
#include "results/result_record.h"
#include "results/results_error.h"
#include "results/results_reader.h"

namespace minas {

namespace {

constexpr int HEADING_ROW = 4;
constexpr int RULER_ROW = 5;
constexpr int RULER_LENGTH = 80;
// The row goes up before each record: the first page holds rows 7 to 19,
// and a full page starts the next one at row 6, which then holds 6 to 19.
constexpr int TOP_ROW = 6;
constexpr int PAGE_FULL_ROW = 20;
constexpr int PROMPT_ROW = 23;
constexpr int NAME_COLUMN = 10;
constexpr int MINES_COLUMN = 32;
constexpr int TIME_COLUMN = 45;
constexpr int POINTS_COLUMN = 63;

constexpr int HEADING_COLOR = TEXT_LIGHT_RED;
constexpr int RULER_COLOR = TEXT_LIGHT_BLUE;
constexpr int CREDIT_COLOR = TEXT_DARK_GREY;
constexpr int TITLE_COLOR = TEXT_LIGHT_CYAN;
constexpr int RECORD_COLOR = TEXT_WHITE;

// A new page blanks 71 columns only, so the ruler's last nine characters
// stay on row 5.
constexpr std::string_view PAGE_BLANK = "                                                                       ";
static_assert(PAGE_BLANK.size() == 71);

constexpr std::string_view PROMPT = "Pulse una tecla para continuar..."_cp;

void writePrompt() {
  setTextColor(HEADING_COLOR);
  gotoXY(1, PROMPT_ROW);
  write(PROMPT);
}

// The title comes last because its number and " mejores:" carry on from the cursor and colour that
// "Los " leaves behind.
void writeHeadings() {
  writeAt(10, HEADING_ROW, HEADING_COLOR, "Nombre:"_cp);
  writeAt(30, HEADING_ROW, HEADING_COLOR, "Bombas:"_cp);
  writeAt(45, HEADING_ROW, HEADING_COLOR, "Tiempo:"_cp);
  writeAt(62, HEADING_ROW, HEADING_COLOR, "Puntos:"_cp);
  gotoXY(1, RULER_ROW);
  setTextColor(RULER_COLOR);
  for (int i = 0; i < RULER_LENGTH; ++i) write("─"_cp);
  writeAt(55, 1, CREDIT_COLOR, AUTHOR_CREDIT);
  writeAt(1, 1, TITLE_COLOR, "Los "_cp);
  writeInteger(MAX_RESULTS);
  write(" mejores:"_cp);
}

// A record read as one sentence, in place of its columns:
// "1: Ana, 10 minas, 6 minutos 25 segundos, 95 puntos".
void sayRecordRow(const ResultRecord& record, int place, int row) {
  FixedText<ROW_WORDS_CAPACITY> words;
  words.appendNumber(place);
  words.append(": "_cp);
  // The name is kept padded to its field.
  std::string_view name = record.name.view();
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  words.append(name);
  words.append(", "_cp);
  words.appendNumber(record.bombs);
  words.append(record.bombs == 1 ? " mina, "_cp : " minas, "_cp);
  words.append(timeWords(record.timeSeconds).view());
  words.append(", "_cp);
  words.appendNumber(record.points);
  words.append(record.points == 1 ? " punto"_cp : " puntos"_cp);
  setRowWords(row, words.view());
}

void showRecordRow(const ResultRecord& record, int row) {
  gotoXY(NAME_COLUMN, row);
  write(record.name.view());
  gotoXY(MINES_COLUMN, row);
  writeInteger(record.bombs);  // 16 bits, unsigned: never a minus sign
  gotoXY(TIME_COLUMN, row);
  const std::uint16_t t = record.timeSeconds;
  // 3725 seconds give 1, 2 and 5; the largest 16-bit value, 65535, gives 18, 12 and 15.
  showTimeText(static_cast<std::uint16_t>(t / 3600), static_cast<std::uint16_t>(t / 60 % 60),
               static_cast<std::uint16_t>(t % 60));
  gotoXY(POINTS_COLUMN, row);
  writeInteger(record.points);
}

}  // namespace

std::uint16_t countBestTimes() {
  ResultsReader reader;
  if (!reader.open()) failReading(reader);
  // open() has already read the whole file once to count it, so no record has to be fetched here.
  const std::uint16_t count = reader.count;
  if (!reader.close()) failReading(reader);
  return count;
}

void showBestTimes(std::uint16_t recordCount) {
  clearScreen();
  describeScreen("Pantalla de minas: mejores tiempos");
  ResultsReader reader;
  if (!reader.open()) failReading(reader);
  writeHeadings();
  // Each record says what its columns are.
  setRowWords(HEADING_ROW, "");

  int row = TOP_ROW;
  for (int i = 0; i < recordCount && !reader.atEnd(); ++i) {
    if (++row == PAGE_FULL_ROW) {
      row = TOP_ROW;
      writePrompt();
      readKeyOrClick();
      for (int blankRow = RULER_ROW; blankRow <= PROMPT_ROW; ++blankRow) {
        gotoXY(1, blankRow);
        write(PAGE_BLANK);
        clearRowWords(blankRow);
      }
    }
    ResultRecord record;
    if (!reader.next(record)) break;
    setTextColor(RECORD_COLOR);
    showRecordRow(record, row);
    sayRecordRow(record, i + 1, row);
  }
  if (reader.failed()) failReading(reader);
  writePrompt();
  if (!reader.close()) failReading(reader);
  readKeyOrClick();
}

}  // namespace minas
