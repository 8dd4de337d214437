#include "platform/terminal/text_writer.h"

#include <gtest/gtest.h>

#include "platform/screen/text_colors.h"
#include "platform/text/cp437.h"
#include "support/terminal_emulator.h"

namespace minas {
namespace {

DirtyRegions wholeScreen() { return DirtyRegions{}; }

DirtyRegions cells(DirtyRect rect) {
  DirtyRegions regions;
  regions.whole = false;
  markRect(regions, rect, 0);
  return regions;
}

class TextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& row : screen.cells) {
      for (TextCell& cell : row) cell = TextCell{' ', TEXT_LIGHT_GREY};
    }
  }

  // Writes `regions` and feeds the bytes to the emulated terminal.
  std::string present(const DirtyRegions& regions, int rows = TEXT_ROWS) {
    std::string out;
    canvas.rows = rows;
    writeCanvas(canvas, drawTextScreen(screen, regions, canvas), shown, out);
    terminal.feed(out);
    EXPECT_EQ(terminal.unknown, "");
    return out;
  }

  void put(int column, int row, std::string_view cp437, std::uint8_t color) {
    for (char c : cp437) screen.cells[row - 1][column++ - 1] = TextCell{static_cast<std::uint8_t>(c), color};
  }

  // Expects the emulated terminal to show the screen's rows 1..rows.
  void expectTerminalShowsScreen(int rows = TEXT_ROWS) {
    static constexpr int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < TEXT_COLUMNS; ++column) {
        const TextCell& cell = screen.cells[row][column];
        const EmulatedCell& got = terminal.cells[row][column];
        SCOPED_TRACE(testing::Message() << "column " << column + 1 << " row " << row + 1);
        ASSERT_EQ(got.ch, cell.ch == 0 ? U' ' : CP437_TO_UNICODE[cell.ch]);
        const int fg = cell.color & 15;
        ASSERT_EQ(got.foreground, (fg < 8 ? 30 : 90) + ANSI[fg & 7]);
        ASSERT_EQ(got.background, 40 + ANSI[(cell.color >> 4) & 7]);
        ASSERT_EQ(got.blink, (cell.color & TEXT_BLINK) != 0);
      }
    }
  }

  TextScreen screen;
  TerminalCanvas canvas;
  ShownCanvas shown;
  TerminalEmulator terminal;
};

TEST_F(TextWriterTest, EveryCodePage437ByteAndColourShowsAsTheTerminalsCharacterAndSgr) {
  for (int i = 0; i < 256; ++i) {
    screen.cells[i / TEXT_COLUMNS][i % TEXT_COLUMNS] =
        TextCell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
  }
  put(1, 5, "╔═╗ ¡¡¡BOUMMM!!! Número ·∙"_cp, TEXT_YELLOW);
  put(1, 25, "last row"_cp, TEXT_WHITE);
  present(wholeScreen());
  expectTerminalShowsScreen();
}

TEST_F(TextWriterTest, BrightColoursAreTheBrightSetNeverBold) {
  put(1, 1, "x", TEXT_WHITE);
  const std::string out = present(wholeScreen());
  // present() fails on any SGR the emulated terminal does not know, bold too.
  EXPECT_NE(out.find("\x1b[0;97;40m"), std::string::npos);
}

TEST_F(TextWriterTest, OnlyChangedCellsAreSent) {
  present(wholeScreen());
  put(40, 12, "A", TEXT_LIGHT_RED);
  put(70, 20, "B", TEXT_LIGHT_RED);
  // Both cells are in one region with unchanged cells around them.
  const std::string out = present(cells(DirtyRect{0, 0, TEXT_COLUMNS, TEXT_ROWS}));
  expectTerminalShowsScreen();
  EXPECT_LT(out.size(), 40u) << out;

  const std::string again = present(cells(DirtyRect{0, 0, TEXT_COLUMNS, TEXT_ROWS}));
  EXPECT_EQ(again, "") << "nothing changed, the cursor is where it was";
}

TEST_F(TextWriterTest, CellsOutsideTheRegionsWaitForTheirPresent) {
  present(wholeScreen());
  put(10, 3, "ab", TEXT_GREEN);
  put(10, 9, "cd", TEXT_GREEN);
  present(cells(DirtyRect{9, 2, 11, 3}));
  EXPECT_EQ(terminal.cells[2][9].ch, U'a');
  EXPECT_EQ(terminal.cells[8][9].ch, U' ');
  present(cells(DirtyRect{9, 8, 11, 9}));
  expectTerminalShowsScreen();
}

TEST_F(TextWriterTest, AShortRowOfTwentyFourShowsRowsOneToTwentyFour) {
  put(1, 24, "row 24", TEXT_WHITE);
  put(1, 25, "row 25", TEXT_WHITE);
  present(wholeScreen(), 24);
  expectTerminalShowsScreen(24);
  EXPECT_EQ(terminal.cells[24][0].ch, U' ');
}

TEST_F(TextWriterTest, TheCursorStandsAtItsCellWithItsShape) {
  struct Case {
    const char* name;
    std::uint8_t start, end;
    bool visible;
    int shape;
  } cases[] = {
      {"underline", 6, 7, true, 3},
      {"half", 4, 7, true, 1},
      {"block", 0, 7, true, 1},
      {"hidden", CURSOR_HIDDEN_LINE, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown = ShownCanvas{};
    terminal = TerminalEmulator{};
    screen.cursorColumn = 33;
    screen.cursorRow = 14;
    screen.cursorStart = c.start;
    screen.cursorEnd = c.end;
    put(1, 1, "moves the terminal's cursor", TEXT_WHITE);
    present(wholeScreen());
    EXPECT_EQ(terminal.cursorVisible, c.visible);
    if (c.visible) {
      EXPECT_EQ(terminal.cursorShape, c.shape);
      EXPECT_EQ(terminal.column, 32);
      EXPECT_EQ(terminal.row, 13);
    }
  }
}

// A terminal of fewer than 25 rows shows the rows down to the cursor's:
// what is typed on row 25 is seen, and the view goes back up with it.
TEST_F(TextWriterTest, TheViewFollowsTheCursorBelowTheTerminalsLastRow) {
  struct Case {
    int rows, cursorRow, top;
  } cases[] = {{24, 25, 1}, {23, 25, 2}, {23, 24, 1}, {23, 23, 0}, {24, 1, 0}, {25, 25, 0}};
  for (const Case& c : cases) {
    screen.cursorRow = c.cursorRow;
    EXPECT_EQ(viewTop(screen, c.rows), c.top) << c.rows << " rows, cursor on row " << c.cursorRow;
  }
  put(1, 1, "row 1", TEXT_WHITE);
  put(1, 25, "769", TEXT_WHITE);
  screen.cursorColumn = 4;
  screen.cursorRow = 25;
  present(wholeScreen(), 24);
  EXPECT_EQ(terminal.cells[23][0].ch, U'7') << "row 25 on the terminal's last row";
  EXPECT_EQ(terminal.cells[0][0].ch, U' ') << "row 2 on its first";
  EXPECT_TRUE(terminal.cursorVisible);
  EXPECT_EQ(terminal.row, 23);
  EXPECT_EQ(terminal.column, 3);
  // Typed on row 25 while the view stays: the cell's change reaches the
  // terminal's last row.
  put(4, 25, "5", TEXT_WHITE);
  screen.cursorColumn = 5;
  present(cells(DirtyRect{3, 24, 4, 25}), 24);
  EXPECT_EQ(terminal.cells[23][3].ch, U'5');
  screen.cursorRow = 1;
  present(cells(DirtyRect{0, 0, 1, 1}), 24);
  EXPECT_EQ(terminal.cells[0][0].ch, U'r') << "back up with the cursor";
  expectTerminalShowsScreen(24);
}

// In a larger terminal the screen stands in its middle, as the board's
// picture does.
TEST_F(TextWriterTest, TheCanvasStandsWhereItsOriginPutsIt) {
  put(1, 1, "top left", TEXT_WHITE);
  put(80, 25, "z", TEXT_WHITE);
  canvas.originColumn = 10;
  canvas.originRow = 7;
  std::string out;
  writeCanvas(canvas, drawTextScreen(screen, wholeScreen(), canvas), shown, out);
  EXPECT_NE(out.find("\x1b[8;11H"), std::string::npos) << "row 1 at the terminal's row 8, column 11";
  EXPECT_NE(out.find("\x1b[32;11H"), std::string::npos) << "row 25 at the terminal's row 32";
}

// The screen left on the terminal's own screen at the end: the rows down to
// the cursor's, whole and in their colours, each ended by a line end.
TEST_F(TextWriterTest, TheRowsLeftBehindAreWholeRowsInTheirColours) {
  put(1, 1, "Programado", TEXT_WHITE);
  put(12, 1, "¡ya!"_cp, TEXT_YELLOW);
  screen.cursorColumn = 1;
  screen.cursorRow = 3;
  std::string out;
  writeRowsBehind(screen, canvas, out);
  // Each line at a row of its own for the emulated terminal, which takes
  // no line ends.
  TerminalEmulator main;
  int lines = 0;
  for (std::size_t start = 0, end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    main.feed("\x1b[" + std::to_string(++lines) + ";1H" + out.substr(start, end - start));
  }
  EXPECT_EQ(main.unknown, "");
  EXPECT_EQ(lines, 2) << "down to the cursor's row";
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  EXPECT_EQ(main.cells[0][0].ch, U'P');
  EXPECT_EQ(main.cells[0][0].foreground, 97);
  EXPECT_EQ(main.cells[0][11].ch, U'¡');
  EXPECT_EQ(main.cells[0][11].foreground, 93);
  EXPECT_EQ(main.cells[1][79].background, 40) << "blank cells in their black too";
}

TEST_F(TextWriterTest, AnUnknownTerminalIsClearedAndSentWhole) {
  present(wholeScreen());
  terminal.feed("\x1b[5;5Hjunk");  // what a resize or another program left
  shown.known = false;
  put(2, 2, "x", TEXT_CYAN);
  present(cells(DirtyRect{1, 1, 2, 2}));
  expectTerminalShowsScreen();
}

TEST_F(TextWriterTest, BlinkIsSgrFive) {
  put(1, 1, "!", TEXT_LIGHT_RED | TEXT_BLINK);
  const std::string out = present(wholeScreen());
  EXPECT_NE(out.find("\x1b[0;91;40;5m!"), std::string::npos);
  expectTerminalShowsScreen();
}

}  // namespace
}  // namespace minas
