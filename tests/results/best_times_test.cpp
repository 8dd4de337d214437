#include "results/best_times.h"

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "platform/author_credit.h"
#include "platform/mouse.h"
#include "results/result_ranking.h"
#include "results/results_setup.h"
#include "results/score.h"
#include "results/table_replacement.h"
#include "results_fixture.h"

namespace minas {
namespace {

const std::string RULER = [] {
  std::string s;
  for (int i = 0; i < 80; ++i) s += "─"_cp;
  return s;
}();
const std::string PROMPT(std::string("Pulse una tecla para continuar..."_cp));

class BestTimesTest : public ResultsTest {
 protected:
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
};

// Player i won with i mines in i seconds.
std::vector<ResultRecord> numberedRecords(int count) {
  std::vector<ResultRecord> records;
  for (int i = 1; i <= count; ++i) {
    const auto n = static_cast<std::uint16_t>(i);
    records.push_back(makeRecord("Jugador " + std::to_string(i), computePoints(n, n), n, n));
  }
  return records;
}

std::string pointsOfPlayer(int i) {
  return std::to_string(computePoints(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i)));
}

TEST_F(BestTimesTest, EmptyTableShowsTheFrameAndWaitsForOneKey) {
  writeTable({});
  screen.keys("x");
  showBestTimes();
  expectFrame();
  expectText(1, 23, PROMPT, 12);
  EXPECT_EQ(rowString(7), std::string(80, ' '));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BestTimesTest, DefaultRecordOfANewFile) {
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultResult(), recordCount);
  screen.keys("x");
  showBestTimes();
  expectFrame();
  expectRow(7, "Anónimo        "_cp, "0", "02:00:00", "0");
  EXPECT_EQ(rowString(8), std::string(80, ' '));
}

TEST_F(BestTimesTest, TimesAndNumbersShowUnsigned) {
  writeTable({makeResult("Ana", 65535), makeResult("Luis", 32770), makeRecord("Eva", 0, 59, 0),
              makeRecord("Juan", computePoints(769, 65535), 65535, 769)});
  screen.keys("x");
  showBestTimes();
  expectRow(7, "Ana            ", "763", "00:09:44", "65535");
  expectRow(8, "Luis           ", "769", "00:19:39", "32770");
  expectRow(9, "Eva            ", "0", "00:00:59", "0");
  expectRow(10, "Juan           ", "769", "18:12:15", "585");
}

TEST_F(BestTimesTest, TenRecordsFillOnePage) {
  writeTable(numberedRecords(10));
  screen.keys("x");  // a second wait would exhaust the script
  showBestTimes();
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    expectRow(6 + i, "Jugador " + n + std::string(7 - n.size(), ' '), n, (i < 10 ? "00:00:0" : "00:00:") + n,
              pointsOfPlayer(i));
  }
  expectText(1, 23, PROMPT, 12);
  EXPECT_TRUE(screen.scriptEmpty());
}

// A table of more than ten records, or of records no game gives, is no
// table the game wrote: nothing of it is shown (start-up keeps it aside).
TEST_F(BestTimesTest, ADamagedTableShowsNoRows) {
  const std::vector<std::vector<ResultRecord>> tables = {
      numberedRecords(11),
      {makeRecord("Ana", 900, 100, 10)},
      {makeRecord("Ana", 0, 100, 770)},
  };
  for (const auto& table : tables) {
    writeTable(table);
    screen.keys("x");
    showBestTimes();
    expectFrame();
    EXPECT_EQ(rowString(7), std::string(80, ' '));
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(BestTimesTest, AClickEndsTheTable) {
  writeTable(numberedRecords(3));
  screen.mouseMove(10, 10).mousePress(MouseButton::LEFT, 300, 390);
  showBestTimes();
  expectRow(9, "Jugador 3      ", "3", "00:00:03", pointsOfPlayer(3));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BestTimesTest, TableReadsTheSameInEveryTimeZone) {
  writeTable(numberedRecords(3));
  std::uint16_t recordCount = 3;
  const ResultRecord nuevo = makeRecord("Nuevo", computePoints(42, 3725), 3725, 42);
  recordResult(nuevo, recordCount);  // stamped now, in whatever zone
  const char* saved = getenv("TZ");
  const std::string savedZone = saved != nullptr ? saved : "";
  // POSIX rules, so that no zone database is needed: UTC, New York, the
  // Chatham Islands in summer, a zone behind UTC, central Europe.
  const char* const zones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+1345>-13:45", "<-11>11", "CET-1CEST,M3.5.0,M10.5.0/3"};
  for (const char* zone : zones) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    screen.keys("x");
    showBestTimes();
    expectRow(7, "Jugador 1      ", "1", "00:00:01", pointsOfPlayer(1));
    expectRow(8, "Jugador 2      ", "2", "00:00:02", pointsOfPlayer(2));
    expectRow(9, "Jugador 3      ", "3", "00:00:03", pointsOfPlayer(3));
    expectRow(10, "Nuevo          ", "42", "01:02:05", std::to_string(nuevo.points));
  }
  if (saved != nullptr) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Another copy of the game cut a table of ten to five since this one
// counted (a damaged one it replaced).
TEST_F(BestTimesTest, TableCutShorterSinceItWasCountedShowsWhatIsLeft) {
  writeTable(numberedRecords(5));
  screen.keys("x");
  showBestTimes();
  expectRow(11, "Jugador 5      ", "5", "00:00:05", pointsOfPlayer(5));
  EXPECT_EQ(rowString(12), std::string(80, ' '));
  EXPECT_EQ(rowString(17), std::string(80, ' '));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(BestTimesTest, MissingOrDamagedFileIsAFatalError) {
  screen.keys("xx");
  EXPECT_EXIT(showBestTimes(), testing::ExitedWithCode(2), "Runtime error 2: cannot open MINAS.DAT");
  writeBytes(RESULTS_FILE_NAME, std::string(30, 'x'));
  EXPECT_EXIT(showBestTimes(), testing::ExitedWithCode(100), "Runtime error 100: cannot read MINAS.DAT");
}

}  // namespace
}  // namespace minas
