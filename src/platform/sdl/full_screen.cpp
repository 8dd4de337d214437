#include "platform/sdl/full_screen.h"

namespace minas {

void toggleFullScreen(SDL_Window* window, FullScreenToggle& toggle) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    toggle.maximizedBefore = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  // Window managers drop the maximised state while a window is full screen,
  // and SDL then gives back the old size. SDL leaves a window it still
  // knows as maximised alone.
  if (toggle.maximizedBefore) SDL_MaximizeWindow(window);
}

}  // namespace minas
