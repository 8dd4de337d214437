#include "platform/terminal/terminal_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/text/cp437.h"

namespace minas {
namespace {

constexpr const char* XTERM_LINES = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TerminalDescription lineDrawing(std::string pairs) {
  TerminalDescription d;
  d.lineDrawing = std::move(pairs);
  d.enterLineDrawing = "<";
  d.leaveLineDrawing = ">";
  return d;
}

std::string shown(const TerminalCharset& charset, std::u32string_view text) {
  std::string out;
  for (char32_t c : text) appendCharacter(charset, c, out);
  return out;
}

// Each character in the set's own bytes where it has them, the line
// drawing where it has the line and the set lacks it, else plain ASCII.
TEST(TerminalCharsetTest, EachCharacterInTheSetsBytesTheLineDrawingSetOrAscii) {
  struct Case {
    const char* codeset;
    std::string pairs;
    std::u32string_view text;
    std::string expected;
  } cases[] = {
      {"UTF-8", XTERM_LINES, U"─ó▒", "\u2500\u00f3\u2592"},
      {"ANSI_X3.4-1968", XTERM_LINES, U"─ó▒░¡Número", "<q>o<a>:!Numero"},
      {"ANSI_X3.4-1968", "", U"─│┌╔▒►◄☼ß·", "-|++#><*B."},
      {"ISO-8859-1", XTERM_LINES, U"─óñ¡·░", "<q>\xf3\xf1\xa1\xb7:"},
      {"ISO-8859-15", "", U"Año ─", "A\xf1o -"},
      // KOI8-R has box lines of its own.
      {"KOI8-R", XTERM_LINES, U"─é",
       "\x80"
       "e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(charsetFor(c.codeset, lineDrawing(c.pairs)), c.text), c.expected) << c.codeset;
  }
}

// Outside UTF-8 not one byte of UTF-8 goes out: every CP437 character in
// ASCII is a byte below 128, line drawing included.
TEST(TerminalCharsetTest, AnAsciiTerminalNeverGetsUtf8) {
  const TerminalCharset charset = charsetFor("ANSI_X3.4-1968", lineDrawing(XTERM_LINES));
  for (int i = 0; i < 256; ++i) {
    const std::string out = shown(charset, std::u32string(1, CP437_TO_UNICODE[i]));
    ASSERT_FALSE(out.empty()) << i;
    for (char b : out) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << "byte " << i;
  }
}

TEST(TerminalCharsetTest, TheLocalesSetIsReadAndTheProgramsLocaleLeftAsItWas) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(localeCodeset(), "ANSI_X3.4-1968");
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(localeCodeset(), "UTF-8");
  if (saved)
    setenv("LC_ALL", savedValue.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

}  // namespace
}  // namespace minas
