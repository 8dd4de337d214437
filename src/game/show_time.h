// The game's clock on the graphics surface: where it stands and how a
// time is drawn there.
#pragma once

#include <cstdint>

namespace minas {

// The game's clock on the surface: the top-left corner of its text, its
// top row counted up from the bottom row, and the band that a new time
// blanks first, as text sets only its strokes.
inline constexpr int CLOCK_X = 0;
inline constexpr int CLOCK_ABOVE_BOTTOM = 30;
inline constexpr int CLOCK_BAND_WIDTH = 66;
inline constexpr int CLOCK_BAND_HEIGHT = 7;

// The time (platform/screen/time_text.h) on the surface at the current position,
// after blanking the clock's band, wherever the position is.
void showTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

}  // namespace minas
