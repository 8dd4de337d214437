// Full screen on and off, as desktops expect it: a window that was
// maximised before comes back maximised, not at its old size.
#pragma once

#include <SDL.h>

namespace minas {

struct FullScreenToggle {
  bool maximizedBefore = false;  // as the window was when full screen began
};

void toggleFullScreen(SDL_Window* window, FullScreenToggle& toggle);

}  // namespace minas
