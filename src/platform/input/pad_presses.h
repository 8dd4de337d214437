// What a back end makes of a pad's readings: a button down is a press,
// the left stick coming to point elsewhere lets go of one direction and
// presses another, and the direction held last repeats (pad_repeat.h).
// Each press is handed back as the key to post (platform/input/pad_keys.h).
#pragma once

#include <cstdint>

#include "platform/input/keyboard.h"
#include "platform/input/pad_repeat.h"

namespace minas {

class PadPresses {
 public:
  static constexpr int MAX_STICKS = 8;  // the pads whose sticks count, by the back end's numbers

  // The key to post for a button gone down; NONE gives no key.
  KeyPress down(PadButton button, std::int64_t now);
  void up(PadButton button) { repeat_.release(button); }
  // Pad `pad`'s stick now points to `direction` (NONE: at rest): the key
  // to post when it came to point elsewhere, else a key of NONE.
  KeyPress stick(int pad, PadButton direction, std::int64_t now);
  // Pad `pad` went away, and what it held with it.
  void gone(int pad);
  // The wait, `timeoutMs` at most, ends at the next repeat.
  int waitMs(std::int64_t now, int timeoutMs) const { return repeat_.waitMs(now, timeoutMs); }
  // The repeat due at `now`, or a key of NONE.
  KeyPress repeat(std::int64_t now);

 private:
  PadButton sticks_[MAX_STICKS] = {};
  PadRepeat repeat_;
};

}  // namespace minas
