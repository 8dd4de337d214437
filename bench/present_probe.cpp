// Preloaded (LD_PRELOAD) into the real, unchanged minas binary by
// tools/measure.sh, to time its start: it wraps three SDL calls and writes
// to the file named by MINAS_PROBE_LOG the wall-clock time, in nanoseconds,
// when SDL_CreateWindow returned (the window is mapped by then) and when the
// first SDL_UpdateWindowSurface or SDL_UpdateWindowSurfaceRects returned
// (SDL has synced with the X server, so the first frame, the menu, is in
// the window). The game itself reads no
// environment; only this probe does.
//
// Built as the CMake target present_probe (present_probe.so).
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void note(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char* path = std::getenv("MINAS_PROBE_LOG");
  if (path == nullptr) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(f);
  }
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

struct SDL_Window;

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, std::uint32_t flags) {
  using Fn = SDL_Window* (*)(const char*, int, int, int, int, std::uint32_t);
  static const Fn next = real<Fn>("SDL_CreateWindow");
  SDL_Window* window = next(title, x, y, w, h, flags);
  note("window");
  return window;
}

namespace {

bool firstFrame = true;

void noteFirstFrame() {
  if (firstFrame) {
    firstFrame = false;
    note("frame");
  }
}

}  // namespace

int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Fn = int (*)(SDL_Window*);
  static const Fn next = real<Fn>("SDL_UpdateWindowSurface");
  const int result = next(window);
  noteFirstFrame();
  return result;
}

struct SDL_Rect;

// The game sends its frames as rectangles, the first one whole.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  using Fn = int (*)(SDL_Window*, const SDL_Rect*, int);
  static const Fn next = real<Fn>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  noteFirstFrame();
  return result;
}

}  // extern "C"
