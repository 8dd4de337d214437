/*
 * Enlarges the icon's RGB picture into a temporary SDL surface by repeating its pixels, then gives
 * that surface to the window.
 */
#include "platform/sdl/window_icon.h"

namespace minas {

void setWindowIcon(SDL_Window* window, const WindowIcon& icon) {
  constexpr int SCALE = 4, SIZE = WindowIcon::SIZE * SCALE;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // the window keeps the generic icon
  for (int y = 0; y < SIZE; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < SIZE; ++x) {
      // Three bytes per source pixel: x = 5, y = 9 reads column 1 of row 2, at offset (2 * 16 + 1)
      // * 3 = 99.
      const Uint8* p = icon.rgb + ((y / SCALE) * WindowIcon::SIZE + x / SCALE) * 3;
      row[x] = SDL_MapRGBA(surface->format, p[0], p[1], p[2], 0xFF);
    }
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace minas
