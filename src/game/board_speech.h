// What the board says as it is played, for a player who hears it: where
// the arrow went, what a key did or why it did nothing ("borde", "marcada,
// no se abre"), the readings its letters ask for, and the end of the game
// with what the next key does. Handed to the screen's words
// (platform/screen/spoken_words.h) with their kind, and what stands after
// each command kept for a review.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/minefield.h"
#include "game/board_mouse.h"
#include "game/game_state.h"

namespace minas {

// How a command found the board: the game's state and the command's cell.
struct BoardBefore {
  GameState state;
  bool marked = false;  // the command's cell
  bool open = false;
};
BoardBefore boardBefore(const Minefield& field, const GameState& g, const BoardCommand& command);

// The board as it starts: the counter and the arrow's cell.
void sayBoardStart(const GameState& g);
// What `command` did, from `before` to `g`; nothing once the game is over.
void sayCommand(const BoardBefore& before, const GameState& g, const BoardCommand& command);
// The end, once the board is revealed: the outcome, the last cell, the
// counter and the clock, and that a key goes back to the menu.
void sayOutcome(std::string_view outcomeCp437, const GameState& g);

}  // namespace minas
