// Typed text into code page 437: a character the set has keeps its byte; a
// Latin letter it lacks (Á, Õ, Ł, Ș, ư...) becomes the nearest letter it
// has, so that "Álvaro" is kept as "Alvaro" and not as "lvaro".
#pragma once

#include "platform/text/cp437.h"

namespace minas {

namespace cp437_fold {

// Code points first to last fold to `letter`. In an alternating range the
// case swaps from one code point to the next (Ā ā Ă ă...), starting with
// `letter` itself; otherwise every code point takes `letter`.
struct LetterRange {
  char32_t first, last;
  char letter;
  bool alternating;
};

// clang-format off
inline constexpr LetterRange LETTER_RANGES[] = {
    // Latin-1: those the set has (Ä, Ç, é, ñ...) never get this far.
    {0xC0, 0xC5, 'A', false}, {0xC8, 0xCB, 'E', false}, {0xCC, 0xCF, 'I', false},
    {0xD0, 0xD0, 'D', false}, {0xD2, 0xD6, 'O', false}, {0xD8, 0xD8, 'O', false},
    {0xD9, 0xDC, 'U', false}, {0xDD, 0xDD, 'Y', false}, {0xE0, 0xE5, 'a', false},
    {0xE8, 0xEB, 'e', false}, {0xEC, 0xEF, 'i', false}, {0xF0, 0xF0, 'd', false},
    {0xF2, 0xF6, 'o', false}, {0xF8, 0xF8, 'o', false}, {0xF9, 0xFC, 'u', false}, {0xFD, 0xFD, 'y', false},
    // Latin Extended-A, capital and small letter in turn. Left out, and so
    // dropped: the ligatures Ĳ ĳ Œ œ, ĸ and ŉ.
    {0x100, 0x105, 'A', true}, {0x106, 0x10D, 'C', true}, {0x10E, 0x111, 'D', true}, {0x112, 0x11B, 'E', true},
    {0x11C, 0x123, 'G', true}, {0x124, 0x127, 'H', true}, {0x128, 0x131, 'I', true}, {0x134, 0x135, 'J', true},
    {0x136, 0x137, 'K', true}, {0x139, 0x142, 'L', true}, {0x143, 0x148, 'N', true}, {0x14A, 0x14B, 'N', true},
    {0x14C, 0x151, 'O', true}, {0x154, 0x159, 'R', true}, {0x15A, 0x161, 'S', true}, {0x162, 0x167, 'T', true},
    {0x168, 0x173, 'U', true}, {0x174, 0x175, 'W', true}, {0x176, 0x177, 'Y', true}, {0x178, 0x178, 'Y', false},
    {0x179, 0x17E, 'Z', true}, {0x17F, 0x17F, 's', false},
    // Latin Extended-B: Vietnamese horn letters, pinyin carons, Romanian
    // comma below.
    {0x1A0, 0x1A1, 'O', true}, {0x1AF, 0x1B0, 'U', true}, {0x1CD, 0x1CE, 'A', true}, {0x1CF, 0x1D0, 'I', true},
    {0x1D1, 0x1D2, 'O', true}, {0x1D3, 0x1DC, 'U', true}, {0x218, 0x219, 'S', true}, {0x21A, 0x21B, 'T', true},
    // Latin Extended Additional: the Vietnamese tone marks.
    {0x1EA0, 0x1EB7, 'A', true}, {0x1EB8, 0x1EC7, 'E', true}, {0x1EC8, 0x1ECB, 'I', true},
    {0x1ECC, 0x1EE3, 'O', true}, {0x1EE4, 0x1EF1, 'U', true}, {0x1EF2, 0x1EF9, 'Y', true},
};
// clang-format on

constexpr char otherCase(char c) {
  return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c - 'A' + 'a');
}

}  // namespace cp437_fold

// The CP437 byte for a typed character: its own byte when the set has one,
// else the nearest letter, else -1 (the character is dropped).
constexpr int typedCharacterToCp437(char32_t c) {
  if (const int code = unicodeToCp437(c); code >= 0) return code;
  for (const cp437_fold::LetterRange& r : cp437_fold::LETTER_RANGES) {
    if (c < r.first || c > r.last) continue;
    const bool swap = r.alternating && (c - r.first) % 2 == 1;
    return swap ? cp437_fold::otherCase(r.letter) : r.letter;
  }
  return -1;
}

}  // namespace minas
