/*
 * Turns pad readings into keys while keeping the shared repeat in step with what is held.
 */
#include "platform/input/pad_presses.h"

#include "platform/input/pad_keys.h"

namespace minas {

KeyPress PadPresses::down(PadButton button, std::int64_t now) {
  repeat_.press(button, now);
  return padKeyPress(button);
}

KeyPress PadPresses::stick(int pad, PadButton direction, std::int64_t now) {
  if (pad < 0 || pad >= MAX_STICKS || direction == sticks_[pad]) return KeyPress{};
  // The old direction is released before the new one is pressed; at rest, down() gets NONE, which
  // starts no repeat and gives no key.
  repeat_.release(sticks_[pad]);
  sticks_[pad] = direction;
  return down(direction, now);
}

void PadPresses::gone(int pad) {
  repeat_.releaseAll();
  if (pad >= 0 && pad < MAX_STICKS) sticks_[pad] = PadButton::NONE;
}

KeyPress PadPresses::repeat(std::int64_t now) { return padKeyPress(repeat_.take(now)); }

}  // namespace minas
