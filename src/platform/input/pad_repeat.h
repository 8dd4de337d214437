// A held direction of the pad repeats as a held key does: after
// PAD_REPEAT_DELAY_MS, then every PAD_REPEAT_INTERVAL_MS. A back end keeps
// one, tells it presses and releases, waits no longer than waitMs() and
// posts a repeat when take() says one is due. It is taken only in a wait
// for input, which the presenter enters after presenting and only with no
// input queued, and at most one per wait: the arrow never moves faster
// than the game draws it, and a slow frame brings no burst after it.
#pragma once

#include <cstdint>

#include "platform/input/pad_button.h"

namespace minas {

inline constexpr int PAD_REPEAT_DELAY_MS = 400;
inline constexpr int PAD_REPEAT_INTERVAL_MS = 83;  // 12 a second

struct PadRepeat {
  PadButton held = PadButton::NONE;  // a direction, or NONE
  std::int64_t due = 0;              // of its next repeat

  // A direction pressed now; other buttons leave it be.
  void press(PadButton button, std::int64_t now);
  // A button let go: the held direction stops when it is that one.
  void release(PadButton button);
  void releaseAll() { held = PadButton::NONE; }
  // `timeoutMs`, or less to end at the next repeat.
  int waitMs(std::int64_t now, int timeoutMs) const;
  // The held direction when its repeat is due at `now`, the next one then
  // a whole interval later; NONE otherwise.
  PadButton take(std::int64_t now);
};

}  // namespace minas
