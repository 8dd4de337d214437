// The 16 colours of text on the console, in their PC order. They are not
// the board's palette indices (COLOR_* in graphics/board_palette.h): the
// two sets share no meaning, only small numbers.
#pragma once

#include <cstdint>

namespace minas {

inline constexpr std::uint8_t TEXT_BLACK = 0;
inline constexpr std::uint8_t TEXT_BLUE = 1;
inline constexpr std::uint8_t TEXT_GREEN = 2;
inline constexpr std::uint8_t TEXT_CYAN = 3;
inline constexpr std::uint8_t TEXT_RED = 4;
inline constexpr std::uint8_t TEXT_MAGENTA = 5;
inline constexpr std::uint8_t TEXT_BROWN = 6;
inline constexpr std::uint8_t TEXT_LIGHT_GREY = 7;
inline constexpr std::uint8_t TEXT_DARK_GREY = 8;
inline constexpr std::uint8_t TEXT_LIGHT_BLUE = 9;
inline constexpr std::uint8_t TEXT_LIGHT_GREEN = 10;
inline constexpr std::uint8_t TEXT_LIGHT_CYAN = 11;
inline constexpr std::uint8_t TEXT_LIGHT_RED = 12;
inline constexpr std::uint8_t TEXT_LIGHT_MAGENTA = 13;
inline constexpr std::uint8_t TEXT_YELLOW = 14;
inline constexpr std::uint8_t TEXT_WHITE = 15;

}  // namespace minas
