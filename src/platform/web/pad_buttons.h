// What a pad's buttons and left stick mean in the page, as the browser's
// Gamepad API numbers them in its standard mapping (by their places on the
// pad). Plain C++, so that it is tested without a browser.
#pragma once

#include "platform/input/pad_button.h"

namespace minas {

// Button `index` of a standard pad: 0 A, 1 B, 2 X, 3 Y, 8 Back (Select),
// 9 Start, 12 to 15 the D-pad; the shoulders, triggers and stick presses
// are OTHER, 16 (the system's own button) NONE.
PadButton standardPadButton(int index);
// The left stick's axes 0 and 1, from -1 (left, up) to 1.
PadButton standardStickDirection(double x, double y);

}  // namespace minas
