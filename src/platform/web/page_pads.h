// The page's pads: what page/pads.js read of them through the Gamepad API
// (only while one is connected), taken and posted as the keys they mean
// (platform/input/pad_keys.h), a held direction repeated.
#pragma once

#include <cstdint>

#include "platform/input/pad_presses.h"
#include "platform/present/display.h"

namespace minas {

class PagePads {
 public:
  // Tells the page how to hand over what it reads.
  PagePads();
  // The wait, `timeoutMs` at most: no longer than the held direction's
  // next repeat in a wait for input.
  int waitMs(std::int64_t now, int timeoutMs, bool forInput) const;
  // Posts what the page read since, and in a wait for input a repeat due.
  void take(std::int64_t now, bool forInput, DisplayEvents& events);

 private:
  PadPresses presses_;
};

}  // namespace minas
