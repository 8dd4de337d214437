// The window's icon, so that task bars and window lists show the game's
// own picture instead of a generic one.
#pragma once

#include <SDL.h>

#include "platform/present/window_icon.h"

namespace minas {

// Shows `icon` scaled up 4 times, pixel for pixel (64 x 64), as the desktop
// icons are: a window manager that scales it further starts from sharp edges.
void setWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace minas
