// Uncovering a cell: it shows, a mine ends the game, and a cell without
// neighbouring mines opens its left, right, upper and lower neighbours in
// turn, depth first. The game is won when only the mines remain covered.
#pragma once

#include <cstdint>

#include "board/minefield.h"

namespace minas {

// How an uncovered cell gets onto the screen, the moment it is uncovered:
// a plain function, and what it reads besides the board (or nullptr).
struct ShowUncoveredCell {
  void (*show)(const void* context, const Minefield& field, std::uint8_t x, std::uint8_t y) = nullptr;
  const void* context = nullptr;
};

// Uncovers cell (x, y), which may lie one off the board (then nothing
// happens). Sets `gameOver` on a mine or when `coveredCount` drops to
// `mineCount`; lowers `coveredCount` for every safe cell uncovered. Marks
// are not consulted: a marked cell that the spread reaches is uncovered too.
void uncoverCell(Minefield& field, std::uint16_t mineCount, std::uint8_t x, std::uint8_t y, bool& gameOver,
                 std::int16_t& coveredCount, ShowUncoveredCell show);

}  // namespace minas
