// A game pad's buttons as the game knows them, whatever the device or the
// browser numbers them: the standard pad's face buttons by their places
// (A below, B right, X left, Y above), Back (Select), Start, the four
// directions of the D-pad or the left stick, and any other button.
#pragma once

#include <cstdint>

namespace minas {

enum class PadButton : std::uint8_t { NONE, A, B, X, Y, BACK, START, UP, DOWN, LEFT, RIGHT, OTHER };

constexpr bool isPadDirection(PadButton button) {
  return button == PadButton::UP || button == PadButton::DOWN || button == PadButton::LEFT ||
         button == PadButton::RIGHT;
}

}  // namespace minas
