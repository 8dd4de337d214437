#include "shell/cursor_style.h"

#include "platform/console/screen_calls.h"
#include "platform/screen/text_screen.h"

namespace minas {

void setCursorStyle(CursorStyle style) {
  // Scan lines 0 (top) to 7 (bottom) of the cell; a first line of 0x20 hides it.
  static constexpr int LINES[4][2] = {{0x20, 0}, {6, 7}, {4, 7}, {0, 7}};
  setCursorShape(LINES[style][0], LINES[style][1]);
}

}  // namespace minas
