#include "platform/sdl/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/frame_regions.h"
#include "platform/keyboard.h"
#include "platform/render.h"
#include "platform/scaling.h"
#include "platform/sdl/key_mapping.h"
#include "platform/signals.h"
#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

// The PC cursor blinked about twice a second.
constexpr std::uint32_t BLINK_MS = 267;

// Set only by measurements (bench/): told of every frame that reached the
// window.
void (*presentHook)() = nullptr;

class WindowDisplay final : public Display {
 public:
  explicit WindowDisplay(SDL_Window* window) : window_(window), frame_(std::make_unique<Frame>()) {
    nextBlink_ = SDL_GetTicks() + BLINK_MS;
  }

  ~WindowDisplay() override {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void waitEvents(int timeoutMs) override {
    const std::uint32_t deadline = SDL_GetTicks() + static_cast<std::uint32_t>(std::max(timeoutMs, 0));
    for (;;) {
      presentIfNeeded();
      const std::uint32_t now = SDL_GetTicks();
      if (!keyQueue().empty() || static_cast<std::int32_t>(deadline - now) <= 0) return;
      std::uint32_t wait = deadline - now;
      if (blinking()) wait = std::min<std::uint32_t>(wait, std::max<std::int32_t>(0, nextBlink_ - now));
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) {
        handle(event);
        while (SDL_PollEvent(&event)) handle(event);
      }
      updateBlink();
    }
  }

  void pause(int ms) override {
    const std::uint32_t deadline = SDL_GetTicks() + static_cast<std::uint32_t>(ms);
    for (;;) {
      presentIfNeeded();
      const std::uint32_t now = SDL_GetTicks();
      if (static_cast<std::int32_t>(deadline - now) <= 0) return;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now))) {
        handle(event);
        while (SDL_PollEvent(&event)) handle(event);
      }
      updateBlink();
    }
  }

  void showError(std::string_view title, std::string_view message) override {
    presentIfNeeded();
    const std::string t(title), m(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), window_);
  }

 private:
  bool blinking() const { return !graphicsSurface().open && textScreen().cursorVisible(); }

  void updateBlink() {
    const std::uint32_t now = SDL_GetTicks();
    if (static_cast<std::int32_t>(now - nextBlink_) < 0) return;
    nextBlink_ = now + BLINK_MS;
    cursorOn_ = !cursorOn_;
    if (blinking()) markCursorCell();
  }

  void presentIfNeeded() {
    DirtyRegions regions = takeFrameRegions();
    if (redraw_) markWhole(regions);
    redraw_ = false;
    if (regions.empty()) return;
    renderRegions(*frame_, regions, cursorOn_);
    present(regions);
  }

  // Scales what changed of the frame to the largest 4:3 area of the window
  // (platform/scaling.h) through a lookup of the window's pixel values, and
  // sends only those rectangles; a whole frame paints the rest black.
  void present(DirtyRegions& regions) {
    // A present that cannot be made leaves the next one to send everything.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) {
      redraw_ = true;
      return;
    }
    SDL_Surface* canvas = target;
    if (target->format->BytesPerPixel != 4) {
      if (shadow_ == nullptr || shadow_->w != target->w || shadow_->h != target->h) {
        SDL_FreeSurface(shadow_);
        shadow_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888);
        if (shadow_ == nullptr) {
          redraw_ = true;
          return;
        }
        markWhole(regions);
      }
      canvas = shadow_;
    }
    // A new window surface holds nothing of the earlier frames.
    if (target != lastTarget_ || target->w != lastWidth_ || target->h != lastHeight_) markWhole(regions);
    lastTarget_ = target;
    lastWidth_ = target->w;
    lastHeight_ = target->h;

    std::uint32_t lut[FRAME_COLORS];
    for (int i = 0; i < FRAME_COLORS; ++i) {
      const std::uint32_t c = frame_->rgb[i];
      lut[i] = SDL_MapRGB(canvas->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    const std::uint32_t black = SDL_MapRGB(canvas->format, 0, 0, 0);
    if (SDL_MUSTLOCK(canvas)) SDL_LockSurface(canvas);
    WindowRect changed[DirtyRegions::MAX_RECTS];
    const int count = scaleRegions(*frame_, regions, lut, black,
                                   WindowPixels{static_cast<std::uint32_t*>(canvas->pixels), canvas->w, canvas->h,
                                                canvas->pitch},
                                   changed);
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    SDL_Rect rects[DirtyRegions::MAX_RECTS];
    for (int i = 0; i < count; ++i) rects[i] = SDL_Rect{changed[i].x, changed[i].y, changed[i].width, changed[i].height};
    if (canvas != target) {
      for (int i = 0; i < count; ++i) {
        SDL_Rect area = rects[i];
        SDL_BlitSurface(canvas, &rects[i], target, &area);
      }
    }
    if (count > 0) SDL_UpdateWindowSurfaceRects(window_, rects, count);
    if (presentHook != nullptr) presentHook();
  }

  void toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        std::exit(0);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          redraw_ = true;
        }
        break;
      case SDL_KEYDOWN:
        handleKey(event.key);
        break;
      case SDL_TEXTINPUT:
        handleText(event.text.text);
        break;
      default:
        break;
    }
  }

  void handleText(const char* utf8) {
    if (dropText_) {
      dropText_ = false;
      return;
    }
    const std::string_view text(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t length = 1;
      const int code = unicodeToCp437(decodeUtf8(text, pos, length));
      if (code >= 32) keyQueue().push(static_cast<std::uint8_t>(code));
      pos += length;
    }
  }

  void handleKey(const SDL_KeyboardEvent& key) {
    const KeyPress press = translateKey(key.keysym.sym, key.keysym.mod, key.repeat != 0);
    dropText_ = press.dropText;
    switch (press.action) {
      case KeyPress::CODE:
        keyQueue().push(press.code);
        break;
      case KeyPress::EXTENDED:
        keyQueue().pushExtended(press.code);
        break;
      case KeyPress::TOGGLE_FULL_SCREEN:
        toggleFullScreen();
        break;
      case KeyPress::NONE:
        break;
    }
  }

  SDL_Window* window_;
  std::unique_ptr<Frame> frame_;
  SDL_Surface* shadow_ = nullptr;
  const SDL_Surface* lastTarget_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::uint32_t nextBlink_ = 0;
  bool cursorOn_ = true;
  bool redraw_ = true;
  bool dropText_ = false;
};

}  // namespace

void setPresentHook(void (*hook)()) { presentHook = hook; }

std::unique_ptr<Display> openWindowDisplay() {
  endAtOnceOnInterrupt();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a Wayland session only X11 can give a window; left to itself
  // SDL would fall back to an invisible off-screen driver.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr,
                 "minas: cannot open a window (%s). Start it from a graphical desktop session, "
                 "or set DISPLAY to a running X server.\n",
                 SDL_GetError());
    return nullptr;
  }
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(1, std::min(usable.w / SURFACE_WIDTH, usable.h / SURFACE_HEIGHT));
  }
  SDL_Window* window = SDL_CreateWindow("minas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        SURFACE_WIDTH * scale, SURFACE_HEIGHT * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::fprintf(stderr, "minas: cannot open a window (%s).\n", SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, SURFACE_WIDTH / 2, SURFACE_HEIGHT / 2);
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  return std::make_unique<WindowDisplay>(window);
}

}  // namespace minas
