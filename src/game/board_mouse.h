// The mouse on the board, as the commands of keys: a move onto another cell
// brings the pointer there as the cursor keys would, a left press is Enter
// at its cell and a right press Space.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "platform/input/mouse.h"

namespace minas {

struct BoardCommand {
  std::uint8_t key = 0;  // Enter, Space, or 0 for a move alone
  std::uint8_t x = 0;    // the cell the pointer goes to first
  std::uint8_t y = 0;
  std::int64_t arrival = 0;  // of the mouse event, on the steady clock
  bool extended = false;     // an extended key's: `key` is its second code
};

// The cell under surface pixel (px, py); false off the board.
bool cellAtPixel(int px, int py, std::uint8_t& x, std::uint8_t& y);

// Where the game's pointer takes the place of the system's: the cells.
DirtyRect boardPointerArea();

// Takes mouse events until one is a command for the board, or none are left
// (false). Events off the board or on the text screen give none, nor does a
// move that stays in the cell the mouse was last over or comes onto the
// pointer's cell.
bool takeMouseCommand(GameState& g, BoardCommand& command);

}  // namespace minas
