// What a pad's buttons mean as keys. Every press is the key it stands for
// on the board (so every screen that waits for a key takes it), tagged with
// its button (KeyPress::pad) for the screens that read the pad in a way of
// their own: the menu's highlight, a line typed by pad.
#pragma once

#include "platform/input/keyboard.h"
#include "platform/input/pad_button.h"

namespace minas {

// A and Start uncover (Enter), B and X mark (Space), Back gives up
// (Escape), the directions move the arrow; Y and any other button are a key
// that the board ignores (Tab), which still leaves a screen that waits for
// any key. NONE gives no key.
KeyPress padKeyPress(PadButton button);

// The direction a stick points to, its axes from -STICK_RANGE (left, up) to
// STICK_RANGE; NONE inside the dead zone around the middle. The axis
// pushed further wins.
inline constexpr int STICK_RANGE = 32767;
PadButton stickDirection(int x, int y);

}  // namespace minas
