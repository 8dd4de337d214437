#include "platform/text/cp437_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace minas {
namespace {

// What a name typed in the window becomes: each character's byte, and
// nothing for a character without one.
std::string typedName(std::string_view utf8) {
  std::string bytes;
  for (std::size_t pos = 0, length = 0; pos < utf8.size(); pos += length) {
    const int code = typedCharacterToCp437(decodeUtf8(utf8, pos, length));
    if (code >= 0) bytes += static_cast<char>(code);
  }
  return bytes;
}

TEST(Cp437FoldTest, LettersOutsideTheSetBecomeTheNearestLetter) {
  // clang-format off
  const std::pair<char32_t, int> cases[] = {
      // Kept as they are: the set has them.
      {U'é', 130}, {U'ñ', 164}, {U'Ñ', 165}, {U'Ä', 142}, {U'ü', 129}, {U'ß', 225}, {U'÷', 246}, {U'a', 'a'},
      // Latin-1 capitals and the small letters the set lacks.
      {U'Á', 'A'}, {U'À', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'}, {U'È', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'Í', 'I'},
      {U'Ì', 'I'}, {U'Ó', 'O'}, {U'Ò', 'O'}, {U'Õ', 'O'}, {U'Ø', 'O'}, {U'Ú', 'U'}, {U'Ù', 'U'}, {U'Û', 'U'},
      {U'Ý', 'Y'}, {U'Ð', 'D'}, {U'ã', 'a'}, {U'õ', 'o'}, {U'ø', 'o'}, {U'ý', 'y'}, {U'ð', 'd'},
      // Latin Extended-A, both ends of the alternation.
      {U'Ā', 'A'}, {U'ą', 'a'}, {U'Č', 'C'}, {U'č', 'c'}, {U'Đ', 'D'}, {U'ě', 'e'}, {U'Ğ', 'G'}, {U'ħ', 'h'},
      {U'İ', 'I'}, {U'ı', 'i'}, {U'Ł', 'L'}, {U'ł', 'l'}, {U'Ń', 'N'}, {U'ň', 'n'}, {U'Ő', 'O'}, {U'ő', 'o'},
      {U'Ř', 'R'}, {U'Š', 'S'}, {U'š', 's'}, {U'Ţ', 'T'}, {U'Ů', 'U'}, {U'ų', 'u'}, {U'Ŵ', 'W'}, {U'Ÿ', 'Y'},
      {U'Ź', 'Z'}, {U'ž', 'z'}, {U'ſ', 's'},
      // Beyond: Romanian, pinyin, Vietnamese.
      {U'Ș', 'S'}, {U'ț', 't'}, {U'ǎ', 'a'}, {U'Ǜ', 'U'}, {U'Ơ', 'O'}, {U'ư', 'u'}, {U'Ạ', 'A'}, {U'ặ', 'a'},
      {U'ế', 'e'}, {U'Ỉ', 'I'}, {U'ộ', 'o'}, {U'Ữ', 'U'}, {U'ỹ', 'y'},
      // No sensible single letter: dropped.
      {U'×', -1}, {U'Þ', -1}, {U'þ', -1}, {U'Œ', -1}, {U'ĳ', -1}, {U'ĸ', -1}, {U'€', -1}, {U'漢', -1},
      {U'\n', -1}, {0xFFFFFFFF, -1},
  };
  // clang-format on
  for (const auto& [c, code] : cases) EXPECT_EQ(typedCharacterToCp437(c), code) << std::hex << static_cast<unsigned>(c);
}

TEST(Cp437FoldTest, EveryCharacterOfTheSetKeepsItsByte) {
  for (int i = 1; i < 256; ++i) EXPECT_EQ(typedCharacterToCp437(CP437_TO_UNICODE[i]), i) << i;
}

TEST(Cp437FoldTest, ANameKeepsEveryLetter) {
  EXPECT_EQ(typedName("Álvaro Núñez"),
            "Alvaro N\xA3\xA4"
            "ez");
  EXPECT_EQ(typedName("João Gonçalves"),
            "Joao Gon\x87"
            "alves");
  EXPECT_EQ(typedName("Łukasz Żółć"),
            "Lukasz Z\xA2"
            "lc");
  EXPECT_EQ(typedName("Nguyễn Thị"), "Nguyen Thi");
  EXPECT_EQ(typedName("€uro"), "uro");
}

}  // namespace
}  // namespace minas
