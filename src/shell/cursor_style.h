// The text cursor's shapes, as the screens of the shell set them.
#pragma once

namespace minas {

enum CursorStyle { CURSOR_HIDDEN = 0, CURSOR_UNDERLINE = 1, CURSOR_HALF = 2, CURSOR_BLOCK = 3 };

void setCursorStyle(CursorStyle style);

}  // namespace minas
