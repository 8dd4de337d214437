/*
 * Shows the farewell on the headless screen and checks its text, colours, spoken words, cursor and
 * total pause. FarewellScreenTest draws it in SetUp, so its tests only inspect the finished
 * screen. FarewellKeysTest leaves the drawing to each test, because keys have to be queued before
 * the farewell or its final wait begins.
 */
#include "shell/farewell_screen.h"

#include <string>

#include "platform/console/key_reading.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/text/author_credit.h"
#include "support/headless_test.h"

namespace minas {
namespace {

class FarewellScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Text left on row 25 lets the test of the empty rows prove that the farewell clears the
    // screen first.
    gotoXY(1, 25);
    write("left over from the menu");
    ASSERT_NO_THROW(showFarewell()) << "the farewell waits for no key";
  }

  // The last column of `row` that is not blank, 0 for a blank row.
  static int rowLength(int row) {
    const std::string text = rowString(row);
    const auto last = text.find_last_not_of(' ');
    // Positions count from 0 and columns from 1, so a last character at position 19 gives a length
    // of 20.
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  }

  // Both end columns are included.
  static void expectColor(int first, int last, int row, int color) {
    for (int column = first; column <= last; ++column) {
      EXPECT_EQ(colorAt(column, row), color) << "column " << column << ", row " << row;
    }
  }

  static bool isReservedAddress(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    for (std::string_view domain : {"example.org", "example.net", ".example", ".invalid"}) {
      // The part from the @ on must be longer than the ending, so the ending lies wholly after the
      // @: one of 11 characters needs at least 12.
      if (address.size() - at > domain.size() && address.ends_with(domain)) return true;
    }
    return false;
  }
};

// Heard at once, before its dots and closing line are drawn, and as
// sentences that go on across its rows.
TEST_F(FarewellScreenTest, IsToldAsItAppearsNotAfterItsAnimation) {
  // Must stop the test here, as front() on an empty list is undefined.
  ASSERT_FALSE(screen.told().empty()) << "told only once a key is awaited";
  const ScreenWords& first = screen.told().front();
  EXPECT_NE(first.news.find("¡Gracias!"), std::string::npos) << first.news;
  EXPECT_EQ(first.news.find("NO CARRIER"), std::string::npos) << "told after the animation";
  EXPECT_NE(first.speech.find("Eusebio, Rebeca Lintoso"), std::string::npos) << first.speech;
}

TEST_F(FarewellScreenTest, CreditAndAddressOnTheFirstRow) {
  expectText(1, 1, "Programado por:  ", 15);
  expectText(18, 1, AUTHOR_CREDIT, 14);
  expectText(43, 1, ".    ", 14);
  // The label takes 17 columns. The other 53 are the credit's 25, the full stop with its four
  // spaces, and 23 for the address in columns 48 to 70.
  EXPECT_EQ(rowLength(1), 17 + 53);
  expectColor(48, 70, 1, 14);
  EXPECT_TRUE(isReservedAddress(rowString(1, 48, 70))) << rowString(1, 48, 70);
}

TEST_F(FarewellScreenTest, GreetingsFillRowsThreeToTwelve) {
  expectText(1, 3, "Saludos a:  ", 11);
  // The label fills columns 1 to 12 and the names the 63 columns from 13 to 75.
  EXPECT_EQ(rowLength(3), 12 + 63);
  EXPECT_EQ(rowString(3, 75, 75), ",");
  EXPECT_NE(rowString(3, 13, 13), " ");
  expectColor(13, 75, 3, 7);
  for (int row = 4; row <= 12; ++row) {
    SCOPED_TRACE(row);
    expectText(1, row, "     ", 7);
    EXPECT_NE(rowString(row, 6, 6), " ") << "the text starts after five spaces";
    EXPECT_EQ(rowLength(row), 75);
    expectColor(6, 75, row, 7);
  }
  EXPECT_NE(rowString(12).find("Gracias"), std::string::npos) << "the last line thanks the reader";
}

TEST_F(FarewellScreenTest, NamesAndTesterRows) {
  expectText(1, 14, "Greetings:  ", 11);
  // Covers the names in columns 13 to 37 and the eight blanks after them, up to where the second
  // label starts at 46.
  expectColor(13, 45, 14, 7);
  const std::string friends = rowString(14, 13, 37);
  EXPECT_NE(friends.find(" y "), std::string::npos) << friends;
  EXPECT_NE(friends.front(), ' ');
  EXPECT_EQ(friends.back(), '.');
  expectText(38, 14, std::string(8, ' '), 7);
  expectText(46, 14, "Special Greetings:  ", 11);
  expectColor(66, 75, 14, 7);
  EXPECT_NE(rowString(14, 66, 66), " ");
  EXPECT_EQ(rowString(14, 75, 75), ".");
  EXPECT_EQ(rowLength(14), 75);

  // _cp text has one byte per character, ß included, so this label is 45 long and the nickname
  // starts at column 46.
  expectText(1, 16, "ßeta-Tester, ßeta-Protester, ßeta-Detester:  "_cp, 11);
  expectColor(46, 54, 16, 7);
  EXPECT_EQ(rowString(16, 46, 54).find(' '), std::string::npos) << "a nine-letter nickname";
  expectText(55, 16, "      }:P", 7);
  EXPECT_EQ(rowLength(16), 63);

  EXPECT_EQ(rowLength(19), 77);
  EXPECT_NE(rowString(19, 1, 1), " ");
  expectColor(1, 77, 19, 7);
}

TEST_F(FarewellScreenTest, OtherRowsAreEmptyAndNoTextRowReachesColumn80) {
  for (int row : {2, 13, 15, 17, 18, 20, 23, 24, 25}) EXPECT_EQ(rowLength(row), 0) << "row " << row;
  // Stops at row 19 because the dots of row 21 do fill all 80 columns.
  for (int row = 1; row <= 19; ++row) EXPECT_LT(rowLength(row), TEXT_COLUMNS) << "row " << row;
}

TEST_F(FarewellScreenTest, DotsAcrossRow21ThenTheClosingLine) {
  expectText(1, 21, std::string(TEXT_COLUMNS, "·"_cp[0]), 8);
  expectText(1, 22, "NO CARRIER...    };)", 7);
  EXPECT_EQ(rowLength(22), 20);
  EXPECT_EQ(textScreen().cursorColumn, 1);
  EXPECT_EQ(textScreen().cursorRow, 24) << "row 22 ended and row 23 left empty";
}

TEST_F(FarewellScreenTest, PausesOnDotsAndLettersAddUpToTwoPointSixSeconds) {
  // 2000 ms for the 80 dots and 600 ms for 15 characters, as many as the closing line has without
  // its blanks.
  EXPECT_EQ(screen.totalDelayMs(), 80 * 25 + 15 * 40);
}

class FarewellKeysTest : public HeadlessTest {};

TEST_F(FarewellKeysTest, KeysTypedMeanwhileAreNotReadAndDoNotShortenIt) {
  keyQueue().push('a');
  keyQueue().pushExtended(SCAN_LEFT);
  showFarewell();
  EXPECT_EQ(screen.totalDelayMs(), 2600);
  // The letter is one code and the extended key two, a zero and its scan code, so all three are
  // still queued.
  ASSERT_EQ(keyQueue().count, 3);
  EXPECT_EQ(readKey(), 'a');
}

TEST_F(FarewellKeysTest, ItsLastWaitIgnoresWhatCameBeforeAndEndsOnAKeyOrAClick) {
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "click" : "key");
    // This key and the click below are queued before the wait starts, while the scripted events
    // arrive during it. Had an old one ended the wait, the script would still hold events.
    keyQueue().push('a');
    mousePressed(MouseButton::LEFT, 1, 1);
    screen.mouseMove(5, 5);
    if (byClick) {
      screen.mousePress(MouseButton::RIGHT, 5, 5);
    } else {
      screen.key(KEY_ENTER);
    }
    waitAfterFarewell();
    EXPECT_TRUE(screen.scriptEmpty()) << "what came before did not end it";
    EXPECT_TRUE(keyQueue().empty());
    EXPECT_TRUE(mouseQueue().empty());
  }
}

}  // namespace
}  // namespace minas
