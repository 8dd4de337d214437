// The state of one game, alive while playGame runs.
#pragma once

#include <cstdint>

#include "game/elapsed_time.h"
#include "game/board/minefield.h"
#include "platform/clock.h"

namespace minas {

// No reading has this seconds value, so the first wait always draws the clock.
inline constexpr std::uint16_t NO_SECOND = 61;

struct GameState {
  std::uint8_t pointerX = 1;  // the cell under the pointer, 1 to 35
  std::uint8_t pointerY = 1;  // 1 to 22
  std::int16_t coveredCount = CELL_COUNT;
  std::int16_t minesLeft = 0;  // mines less marks; negative with too many marks
  bool gameOver = false;
  ClockTime startTime;  // when play began, once the board was drawn
  std::uint16_t lastSecond = NO_SECOND;  // seconds of the reading at the last clock redraw
  std::uint8_t lastKey = 0;
  std::uint8_t mouseCellX = 0;  // the cell the mouse was last over; 0 off the board
  std::uint8_t mouseCellY = 0;
  TimeOfDay now;  // the latest reading; the last one of the game times it
};

}  // namespace minas
