// The state of one game, alive while playGame runs.
#pragma once

#include <cstdint>

#include "board/minefield.h"

namespace minas {

// No game has been played this long, so the first wait always draws the clock.
inline constexpr std::int64_t CLOCK_NOT_SHOWN = -1;

struct GameState {
  std::uint8_t pointerX = 1;  // the cell under the pointer, 1 to 35
  std::uint8_t pointerY = 1;  // 1 to 22
  std::int16_t coveredCount = CELL_COUNT;
  std::int16_t minesLeft = 0;  // mines less marks; negative with too many marks
  bool gameOver = false;
  // Whole seconds of the steady clock: when play began, once the board was
  // drawn, and when the key handled last arrived (the last one of the game
  // times it).
  std::int64_t startSecond = 0;
  std::int64_t lastKeySecond = 0;
  std::int64_t shownSeconds = CLOCK_NOT_SHOWN;  // the time the clock shows
  std::uint8_t mouseCellX = 0;                  // the cell the mouse was last over; 0 off the board
  std::uint8_t mouseCellY = 0;
};

}  // namespace minas
