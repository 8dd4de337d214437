/*
 * Turns the browser's button numbers and stick axes into PadButton values, buttons through a table
 * and the stick through stickDirection on scaled integers.
 */
#include "platform/web/pad_buttons.h"

#include <iterator>

#include "platform/input/pad_keys.h"

namespace minas {

PadButton standardPadButton(int index) {
  // clang-format off
  static constexpr PadButton STANDARD[] = {
      PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
      PadButton::OTHER, PadButton::OTHER, PadButton::OTHER, PadButton::OTHER,  // shoulders, triggers
      PadButton::BACK, PadButton::START,
      PadButton::OTHER, PadButton::OTHER,  // the sticks pressed
      PadButton::UP, PadButton::DOWN, PadButton::LEFT, PadButton::RIGHT,
      PadButton::NONE,  // the system's
  };
  // clang-format on
  if (index < 0) return PadButton::NONE;
  // The table's last index is 16, so 17 and up must leave here, before the lookup reads past its
  // end.
  if (index >= static_cast<int>(std::size(STANDARD))) return PadButton::OTHER;  // a pad's extras
  return STANDARD[index];
}

PadButton standardStickDirection(double x, double y) {
  const auto scaled = [](double v) {
    // An axis of 1.02 counts as 1, which keeps the product within STICK_RANGE either way.
    const double clamped = v < -1 ? -1 : v > 1 ? 1 : v;
    return static_cast<int>(clamped * STICK_RANGE);
  };
  return stickDirection(scaled(x), scaled(y));
}

}  // namespace minas
