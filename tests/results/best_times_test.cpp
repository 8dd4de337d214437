#include "results/best_times.h"

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "platform/input/mouse.h"
#include "platform/text/author_credit.h"
#include "results/result_ranking.h"
#include "results/results_setup.h"
#include "results/score.h"
#include "results/table_replacement.h"
#include "results_fixture.h"

namespace minas {
namespace {

// Eighty copies of the line character in its code page byte, so that substr can cut the ruler by
// columns.
const std::string RULER = [] {
  std::string s;
  for (int i = 0; i < 80; ++i) s += "─"_cp;
  return s;
}();
const std::string PROMPT(std::string("Pulse una tecla para continuar..."_cp));

// Player i won with i mines in i seconds.
std::vector<ResultRecord> numberedRecords(int count) {
  std::vector<ResultRecord> records;
  for (int i = 1; i <= count; ++i) {
    const auto n = static_cast<std::uint16_t>(i);
    // makeRecord takes points, seconds and mines in that order; here the last two are both n.
    records.push_back(makeRecord("Jugador " + std::to_string(i), computePoints(n, n), n, n));
  }
  return records;
}

std::string pointsOfPlayer(int i) {
  return std::to_string(computePoints(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i)));
}

// Pads the name to the 15 characters of a record: "Jugador " has 8, and the number with its spaces
// fills the other 7.
std::string playerName(int i) {
  const std::string n = std::to_string(i);
  return "Jugador " + n + std::string(7 - n.size(), ' ');
}

class BestTimesTest : public ResultsTest {
 protected:
  // columnsKept counts the ruler's columns from the right edge: 80 checks it from column 1, and 9
  // checks from column 81 - 9 = 72.
  static void expectFrame(int columnsKept = 80) {
    expectText(1, 1, "Los 10 mejores:"_cp, 11);
    expectText(55, 1, AUTHOR_CREDIT, 8);
    expectText(10, 4, "Nombre:"_cp, 12);
    expectText(30, 4, "Bombas:"_cp, 12);
    expectText(45, 4, "Tiempo:"_cp, 12);
    expectText(62, 4, "Puntos:"_cp, 12);
    expectText(81 - columnsKept, 5, RULER.substr(0, columnsKept), 9);
  }

  // The cells of a record's row: name, mines, time and points at their columns.
  static void expectRow(int row, std::string_view name, std::string_view mines, std::string_view time,
                        std::string_view points) {
    expectText(10, row, name, 15);
    expectText(32, row, mines, 15);
    expectText(45, row, time, 15);
    expectText(63, row, points, 15);
  }

  // Player i's time is i seconds, so the text built here holds for i from 1 to 59.
  static void expectPlayerRow(int row, int i) {
    const std::string n = std::to_string(i);
    expectRow(row, playerName(i), n, (i < 10 ? "00:00:0" : "00:00:") + n, pointsOfPlayer(i));
  }
};

TEST_F(BestTimesTest, EmptyTableShowsTheFrameAndWaitsForOneKey) {
  writeTable({});
  // The key has to be queued before the call, because showBestTimes returns only after its wait.
  screen.keys("x");
  showBestTimes(0);
  expectFrame();
  expectText(1, 23, PROMPT, 12);
  EXPECT_EQ(rowString(7), std::string(80, ' '));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BestTimesTest, DefaultRecordOfANewFile) {
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  screen.keys("x");
  showBestTimes(recordCount);
  expectFrame();
  expectRow(7, "Anónimo        "_cp, "0", "02:00:00", "0");
  EXPECT_EQ(rowString(8), std::string(80, ' '));
}

// Numbers no game gives are shown as they stand, unsigned.
TEST_F(BestTimesTest, TimesAndNumbersShowUnsigned) {
  // Points, seconds and mines go in; the row shows mines, time and points. 3725 seconds are
  // 01:02:05 and 65535 are 18:12:15. As signed 16-bit numbers, 32768, 33000, 40000 and 65535 would
  // come out negative.
  writeTable({makeRecord("Ana", 65535, 3725, 40000), makeRecord("Luis", 32768, 65535, 33000),
              makeRecord("Eva", 0, 59, 0), makeRecord("Juan", 900, 100, 10)});
  screen.keys("x");
  showBestTimes(4);
  expectRow(7, "Ana            ", "40000", "01:02:05", "65535");
  expectRow(8, "Luis           ", "33000", "18:12:15", "32768");
  expectRow(9, "Eva            ", "0", "00:00:59", "0");
  expectRow(10, "Juan           ", "10", "00:01:40", "900");
}

// Heard, each record is one sentence that names what its columns hold; the
// headings are not run into the first record.
TEST_F(BestTimesTest, EachRecordIsToldAsOneSentence) {
  writeTable({makeRecord("Ana", 95, 385, 10), makeRecord("Luis", 1, 3725, 1)});
  screen.keys("x");
  showBestTimes(2);
  ASSERT_FALSE(screen.told().empty());
  const ScreenWords& w = screen.told().front();
  EXPECT_EQ(w.news,
            "Pantalla de minas: mejores tiempos\n"
            "Los 10 mejores:, Dorcas Velmin, \"Tarumbos\"\n"
            "1: Ana, 10 minas, 6 minutos 25 segundos, 95 puntos\n"
            "2: Luis, 1 mina, 1 hora 2 minutos 5 segundos, 1 punto\n"
            "Pulse una tecla para continuar...\n");
  EXPECT_NE(w.speech.find("95 puntos. 2: Luis"), std::string::npos) << w.speech;
  expectRow(7, "Ana            ", "10", "00:06:25", "95");  // the screen shows its columns as ever
}

// A later page tells its own records, none of the page before.
TEST_F(BestTimesTest, ALaterPageTellsOnlyItsRecords) {
  writeTable(numberedRecords(14));
  screen.keys("x").keys("x");
  showBestTimes(14);
  ASSERT_GE(screen.told().size(), 2u);
  const std::string& second = screen.told().back().whole;
  EXPECT_NE(second.find("\n14: Jugador 14, 14 minas, 14 segundos, " + pointsOfPlayer(14) + " puntos\n"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find("Jugador 13"), std::string::npos) << second;
}

TEST_F(BestTimesTest, ThirteenRecordsFillOnePage) {
  writeTable(numberedRecords(13));
  screen.keys("x");  // a second wait would exhaust the script
  showBestTimes(13);
  // Player 1 stands on row 7 and player 13 on row 19.
  for (int i = 1; i <= 13; ++i) expectPlayerRow(6 + i, i);
  expectText(1, 23, PROMPT, 12);
  EXPECT_TRUE(screen.scriptEmpty());
}

// Tables made elsewhere: 14 records take a second page, 28 a third; each
// later page starts on row 6 after the key, with 71 columns blanked.
TEST_F(BestTimesTest, LongerTablesArePagedAfterAKey) {
  struct Case {
    int records;
    std::vector<int> firstOfPage;  // the player on row 6 (7 on the first page) of each page
  };
  const Case cases[] = {{14, {1, 14}}, {28, {1, 14, 28}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    writeTable(numberedRecords(c.records));
    // The whole script is queued before the table is shown: for each page, a check that runs while
    // the page is up, then the key that ends it.
    for (std::size_t page = 0; page < c.firstOfPage.size(); ++page) {
      const int first = c.firstOfPage[page];
      // A page ends just before the next one's first player, and the last page at the last record.
      // With 28 records the pages hold 1 to 13, 14 to 27 and 28 alone.
      const int last = page + 1 < c.firstOfPage.size() ? c.firstOfPage[page + 1] - 1 : c.records;
      // page, first and last are captured by value, since the step runs after this loop has ended
      // and its variables are gone.
      screen
          .then([&, page, first, last] {
            expectFrame(page == 0 ? 80 : 9);  // columns 72 to 80 of the ruler stay
            const int top = page == 0 ? 7 : 6;
            for (int i = first; i <= last; ++i) expectPlayerRow(top + i - first, i);
            // Rows below the last record must be blank, or players of the page before would still
            // show. With 14 records the second page fills row 6 only, so rows 7 to 22 are checked.
            for (int row = top + last - first + 1; row <= 22; ++row) {
              EXPECT_EQ(rowString(row, 1, 71), std::string(71, ' ')) << "row " << row;
            }
            expectText(1, 23, PROMPT, 12);
          })
          .keys("x");
    }
    showBestTimes(static_cast<std::uint16_t>(c.records));
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(BestTimesTest, ClicksTurnThePageAndEndTheTable) {
  writeTable(numberedRecords(14));
  bool secondPage = false;
  // Either button counts as the key. The look at row 6 is queued between the two clicks, the one
  // moment when the second page is up and the table has not ended.
  screen.mouseMove(10, 10)
      .then([] { expectPlayerRow(19, 13); })
      .mousePress(MouseButton::RIGHT, 10, 10)
      .then([&] { secondPage = rowString(6, 10, 24) == playerName(14); })
      .mousePress(MouseButton::LEFT, 300, 390);
  showBestTimes(14);
  EXPECT_TRUE(secondPage);
  EXPECT_TRUE(screen.scriptEmpty());
}

// The records are scrambled with a key taken from the time of day of the file's stamp. If that
// time were read in the local zone, the key would change with TZ and the rows would no longer read
// back.
TEST_F(BestTimesTest, TableReadsTheSameInEveryTimeZone) {
  writeTable(numberedRecords(3));
  std::uint16_t recordCount = 3;
  const ResultRecord nuevo = makeRecord("Nuevo", computePoints(42, 3725), 3725, 42);
  // This also counts the new record, so recordCount is 4 when the table is shown.
  recordResult(nuevo, recordCount);  // stamped now, in whatever zone
  const char* saved = getenv("TZ");
  // Copied at once, because setenv may overwrite the string that getenv points to.
  const std::string savedZone = saved != nullptr ? saved : "";
  // POSIX rules, so that no zone database is needed: UTC, New York, the
  // Chatham Islands in summer, a zone behind UTC, central Europe.
  const char* const zones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+1345>-13:45", "<-11>11",
                               "CET-1CEST,M3.5.0,M10.5.0/3"};
  for (const char* zone : zones) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ before the table is read.
    tzset();
    screen.keys("x");
    showBestTimes(recordCount);
    expectRow(7, "Jugador 1      ", "1", "00:00:01", pointsOfPlayer(1));
    expectRow(8, "Jugador 2      ", "2", "00:00:02", pointsOfPlayer(2));
    expectRow(9, "Jugador 3      ", "3", "00:00:03", pointsOfPlayer(3));
    expectRow(10, "Nuevo          ", "42", "01:02:05", std::to_string(nuevo.points));
  }
  // TZ belongs to the whole process, so it is put back for later tests; a variable that was unset
  // is removed again, not left empty.
  if (saved != nullptr) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Another copy of the game cut a table of 14 to ten since this one counted.
TEST_F(BestTimesTest, TableCutShorterSinceItWasCountedShowsWhatIsLeft) {
  writeTable(numberedRecords(10));
  screen.keys("x");
  // A count of 14 would mean a second page and a second wait, but the script holds a single key.
  showBestTimes(14);
  expectPlayerRow(16, 10);
  EXPECT_EQ(rowString(17), std::string(80, ' '));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BestTimesTest, MissingOrDamagedFileIsAFatalError) {
  screen.keys("xx");
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. No
  // table has been written yet at this point.
  EXPECT_EXIT(showBestTimes(1), testing::ExitedWithCode(2), "Runtime error 2: cannot open MINAS.DAT");
  // Thirty bytes are one record of 22 bytes and a piece of another.
  writeBytes(RESULTS_FILE_NAME, std::string(30, 'x'));
  EXPECT_EXIT(showBestTimes(2), testing::ExitedWithCode(100), "Runtime error 100: cannot read MINAS.DAT");
}

}  // namespace
}  // namespace minas
