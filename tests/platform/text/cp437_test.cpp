/*
 * Checks the conversions into code page 437: literals with the _cp suffix, single characters
 * through unicodeToCp437, and the UTF-8 decoding in decodeUtf8. The table CP437_TO_UNICODE serves
 * as the reference that the reverse lookup must agree with.
 */
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(Cp437Test, LiteralsBecomeCodePageBytes) {
  EXPECT_EQ("Número de minas: "_cp, std::string_view("N\xA3mero de minas: "));
  // The expected text is split because a hex escape takes in every hex digit after it, and B is
  // one.
  EXPECT_EQ("¡¡¡BOUMMM!!!"_cp, std::string_view("\xAD\xAD\xAD"
                                                "BOUMMM!!!"));
  EXPECT_EQ("──[ MENU ]"_cp, std::string_view("\xC4\xC4[ MENU ]"));
  EXPECT_EQ("ßeta ·"_cp, std::string_view("\xE1"
                                          "eta \xFA"));
  // Seven bytes for seven letters, although ó takes two bytes in UTF-8.
  EXPECT_EQ("Anónimo"_cp.size(), 7u);
}

TEST(Cp437Test, TypedCharactersMapToTheirCodes) {
  const std::pair<char32_t, int> cases[] = {{U'á', 160}, {U'é', 130}, {U'í', 161}, {U'ó', 162}, {U'ú', 163},
                                            {U'ñ', 164}, {U'Ñ', 165}, {U'ü', 129}, {U'¡', 173}, {U'¿', 168},
                                            {U'·', 250}, {U'─', 196}, {U'a', 97},  {U' ', 32},  {U'€', -1},
                                            {U'漢', -1}, {U'\n', -1}};
  for (const auto& [c, code] : cases) EXPECT_EQ(unicodeToCp437(c), code) << static_cast<unsigned>(c);
}

TEST(Cp437Test, EveryByteRoundTrips) {
  // A character standing twice in the table would fail here, since the lookup can give only one of
  // its bytes.
  for (int i = 1; i < 256; ++i) EXPECT_EQ(unicodeToCp437(CP437_TO_UNICODE[i]), i) << i;
}

TEST(Cp437Test, MalformedUtf8IsRejected) {
  std::size_t length = 0;
  EXPECT_EQ(decodeUtf8("\xC3", 0, length), 0xFFFFFFFFu);
  // The byte C3 needs a continuation byte after it, and an opening parenthesis is not one.
  EXPECT_EQ(decodeUtf8("\xC3(", 0, length), 0xFFFFFFFFu);
  EXPECT_EQ(decodeUtf8("\xFF", 0, length), 0xFFFFFFFFu);
  EXPECT_EQ(decodeUtf8("\xC3\xB1", 0, length), U'ñ');
  EXPECT_EQ(length, 2u);
}

}  // namespace
}  // namespace minas
