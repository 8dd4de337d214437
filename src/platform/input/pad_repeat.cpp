/*
 * Times the repeats of the one direction held last; a newer direction takes over.
 */
#include "platform/input/pad_repeat.h"

namespace minas {

void PadRepeat::press(PadButton button, std::int64_t now) {
  if (!isPadDirection(button)) return;
  held = button;
  due = now + PAD_REPEAT_DELAY_MS;
}

void PadRepeat::release(PadButton button) {
  if (button == held) held = PadButton::NONE;
}

int PadRepeat::waitMs(std::int64_t now, int timeoutMs) const {
  if (held == PadButton::NONE) return timeoutMs;
  const std::int64_t left = due > now ? due - now : 0;
  return left < timeoutMs ? static_cast<int>(left) : timeoutMs;
}

PadButton PadRepeat::take(std::int64_t now) {
  if (held == PadButton::NONE || now < due) return PadButton::NONE;
  // Counted from now, not from the old due time: due at 400 but taken at 1000, the next comes at
  // 1083, with no catching up.
  due = now + PAD_REPEAT_INTERVAL_MS;
  return held;
}

}  // namespace minas
