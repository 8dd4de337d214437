/*
 * Maps pad buttons to the keys they stand for, each tagged with its button, and reduces a stick's
 * position to one of four directions or NONE.
 */
#include "platform/input/pad_keys.h"

namespace minas {

namespace {

// Half way out: a stick at rest, or worn, stays well inside.
constexpr int STICK_DEAD_ZONE = STICK_RANGE / 2;

KeyPress tagged(KeyPress press, PadButton button) {
  press.pad = button;
  return press;
}

}  // namespace

KeyPress padKeyPress(PadButton button) {
  switch (button) {
    case PadButton::A:
    case PadButton::START:
      return tagged(keyCode(KEY_ENTER), button);
    case PadButton::B:
    case PadButton::X:
      return tagged(keyCode(KEY_SPACE), button);
    case PadButton::BACK:
      return tagged(keyCode(KEY_ESCAPE), button);
    case PadButton::UP:
      return tagged(extendedKey(SCAN_UP), button);
    case PadButton::DOWN:
      return tagged(extendedKey(SCAN_DOWN), button);
    case PadButton::LEFT:
      return tagged(extendedKey(SCAN_LEFT), button);
    case PadButton::RIGHT:
      return tagged(extendedKey(SCAN_RIGHT), button);
    case PadButton::Y:
    case PadButton::OTHER:
      return tagged(keyCode(KEY_TAB), button);
    case PadButton::NONE:
      break;
  }
  return KeyPress{};
}

PadButton stickDirection(int x, int y) {
  // In int, even an axis at -32768 can be negated.
  const int ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  // The dead zone is a square with its edge included: 32767 / 2 is 16383, so (16383, 0) gives NONE
  // and (16384, 0) gives RIGHT.
  if (ax <= STICK_DEAD_ZONE && ay <= STICK_DEAD_ZONE) return PadButton::NONE;
  // A tie goes to the horizontal axis: (20000, -20000) gives RIGHT, not UP.
  if (ax >= ay) return x < 0 ? PadButton::LEFT : PadButton::RIGHT;
  return y < 0 ? PadButton::UP : PadButton::DOWN;
}

}  // namespace minas
