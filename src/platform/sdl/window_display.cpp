#include "platform/sdl/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/close_request.h"
#include "platform/cp437_fold.h"
#include "platform/frame_regions.h"
#include "platform/keyboard.h"
#include "platform/letterbox.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/scaling.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_placement.h"
#include "platform/sdl/x11_errors.h"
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

  ~WindowDisplay() override { shutDown(); }

  // In an order that leaves nothing of the window in flight: no more text
  // input, the window gone and what the server still had to say read,
  // then the connection closed. An X error that still comes is only noted.
  void shutDown() override {
    if (window_ == nullptr) return;
    beginX11Shutdown();
    SDL_StopTextInput();
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Quit();
  }

  void waitEvents(int timeoutMs) override {
    const std::uint32_t deadline = SDL_GetTicks() + static_cast<std::uint32_t>(std::max(timeoutMs, 0));
    for (;;) {
      presentIfNeeded();
      const std::uint32_t now = SDL_GetTicks();
      if (!keyQueue().empty() || !mouseQueue().empty() || closeRequested() ||
          static_cast<std::int32_t>(deadline - now) <= 0) {
        return;
      }
      std::uint32_t wait = deadline - now;
      if (blinking()) wait = std::min<std::uint32_t>(wait, std::max<std::int32_t>(0, nextBlink_ - now));
      waitAndHandle(static_cast<int>(wait));
      updateBlink();
    }
  }

  void pause(int ms) override {
    const std::uint32_t deadline = SDL_GetTicks() + static_cast<std::uint32_t>(ms);
    for (;;) {
      presentIfNeeded();
      const std::uint32_t now = SDL_GetTicks();
      if (closeRequested() || static_cast<std::int32_t>(deadline - now) <= 0) return;
      waitAndHandle(static_cast<int>(deadline - now));
      updateBlink();
    }
  }

  void showError(std::string_view title, std::string_view message) override {
    presentIfNeeded();
    const std::string t(title), m(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), window_);
  }

 private:
  void waitAndHandle(int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
    // A signal wakes the wait through SDL's own handler (an SDL_QUIT);
    // one that SDL was not told of is seen here at the latest.
    if (const int sig = takeTerminationSignal()) reportCloseRequest(sig);
  }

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
    updateSystemPointer();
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
    // The mouse maps through the same area (platform/letterbox.h).
    canvasW_ = canvas->w;
    canvasH_ = canvas->h;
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

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // The close button, or a termination signal noted just before.
        reportCloseRequest(takeTerminationSignal());
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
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
      case SDL_MOUSEMOTION:
        handleMouse(event.motion.x, event.motion.y, nullptr);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
          const MouseButton button = event.button.button == SDL_BUTTON_LEFT ? MouseButton::LEFT : MouseButton::RIGHT;
          handleMouse(event.button.x, event.button.y, &button);
        }
        break;
      default:
        break;
    }
  }

  // The picture pixel under a mouse position in window coordinates, which
  // on a high-density screen are fewer than the window surface's pixels.
  bool pixelUnderMouse(int windowX, int windowY, int& x, int& y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (windowW <= 0 || windowH <= 0 || canvasW_ <= 0) return false;
    return pictureAt(letterboxIn(canvasW_, canvasH_), frame_->width, frame_->height,
                     static_cast<int>(static_cast<std::int64_t>(windowX) * canvasW_ / windowW),
                     static_cast<int>(static_cast<std::int64_t>(windowY) * canvasH_ / windowH), x, y);
  }

  // A move, or a press of `button`, at a window position.
  void handleMouse(int windowX, int windowY, const MouseButton* button) {
    mouseInside_ = true;
    mouseX_ = windowX;
    mouseY_ = windowY;
    int x = 0, y = 0;
    if (pixelUnderMouse(windowX, windowY, x, y)) {
      if (button != nullptr) {
        mousePressed(*button, x, y);
      } else {
        mouseMoved(x, y);
      }
    }
    updateSystemPointer();
  }

  // Hidden where the game draws its own pointer, shown elsewhere; checked
  // again after each frame, as the game's area comes and goes.
  void updateSystemPointer() {
    int x = 0, y = 0;
    const bool hidden = mouseInside_ && pixelUnderMouse(mouseX_, mouseY_, x, y) &&
                        systemPointerHiddenAt(frame_->height == SURFACE_HEIGHT, x, y);
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
  }

  void handleText(const char* utf8) {
    if (dropText_) {
      dropText_ = false;
      return;
    }
    const std::string_view text(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t length = 1;
      const int code = typedCharacterToCp437(decodeUtf8(text, pos, length));
      if (code >= 32) keyQueue().push(static_cast<std::uint8_t>(code), rowDigit_);
      pos += length;
    }
    rowDigit_ = 0;
  }

  void handleKey(const SDL_KeyboardEvent& key) {
    const KeyPress press = translateKey(key.keysym.sym, key.keysym.mod, key.repeat != 0);
    dropText_ = press.dropText;
    // The text of the same press comes next, as an event of its own.
    rowDigit_ = numberRowDigit(key.keysym.scancode, key.keysym.mod);
    if (queueKeyPress(press)) {
      toggleFullScreen(window_, fullScreen_);
      redraw_ = true;
    }
  }

  SDL_Window* window_;
  std::unique_ptr<Frame> frame_;
  SDL_Surface* shadow_ = nullptr;
  FullScreenToggle fullScreen_;
  const SDL_Surface* lastTarget_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::uint32_t nextBlink_ = 0;
  bool cursorOn_ = true;
  bool redraw_ = true;
  bool dropText_ = false;
  std::uint8_t rowDigit_ = 0;  // of the key whose text is to come
  int canvasW_ = 0, canvasH_ = 0;  // the size of the last frame presented
  bool mouseInside_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // the mouse's last window position
  bool pointerHidden_ = false;
};

}  // namespace

void setPresentHook(void (*hook)()) { presentHook = hook; }

namespace {

// The drivers that show nothing to a person: taken only when asked for by
// name in SDL_VIDEODRIVER (a comma-separated list).
bool isInvisibleDriver(const char* name) {
  return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0;
}

bool namedInVideoDriverVariable(const char* name) {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if (wanted == nullptr) return false;
  const std::string list(wanted);
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string item = list.substr(start, end - start);
    for (char& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (item == name) return true;
    start = end + 1;
  }
  return false;
}

// The window manager's frame is known only once the window is shown (and
// only where the window manager tells it): the window is placed again with
// room for the frame, so that its title bar is on the screen too.
WindowPlacement placeInsideFrame(SDL_Window* window, const SDL_Rect& usable, const WindowPlacement& first) {
  // The frame extents come as a property change just behind the window's
  // mapping, which SDL_CreateWindow waited for.
  SDL_PumpEvents();
  WindowBorders frame;
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return first;
  if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return first;
  const WindowPlacement framed = placeWindow(usable.x, usable.y, usable.w, usable.h, frame);
  if (framed.width != first.width || framed.height != first.height) {
    SDL_SetWindowSize(window, framed.width, framed.height);
  }
  SDL_SetWindowPosition(window, framed.x, framed.y);
  return framed;
}

void cannotOpenWindow(const char* reason) {
  std::fprintf(stderr,
               "minas: cannot open a window (%s). Start it from a graphical desktop session, "
               "or set DISPLAY to a running X server.\n",
               reason);
}

}  // namespace

std::unique_ptr<Display> openWindowDisplay(const WindowIcon* icon) {
  watchX11Errors();
  // Without a Wayland session only X11 can give a window; left to itself
  // SDL would fall back to an invisible off-screen driver.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    cannotOpenWindow(SDL_GetError());
    return nullptr;
  }
  // SDL's own handlers for SIGINT and SIGTERM wake its wait; ours note the
  // signal first and hand on to them.
  watchTerminationSignals();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (isInvisibleDriver(driver) && !namedInVideoDriverVariable(driver))) {
    const std::string reason = std::string("SDL's video driver '") + (driver ? driver : "") +
                               "' shows nothing on a screen; name it in SDL_VIDEODRIVER to use it anyway";
    cannotOpenWindow(reason.c_str());
    SDL_Quit();
    return nullptr;
  }
  // X11 gives the window's own pixels (shared memory), the smallest and
  // quickest start; elsewhere SDL makes the window's surface through a
  // texture of its own (SDL 2's Wayland has no other).
  if (std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  SDL_Rect usable{0, 0, 0, 0};
  const bool knownScreen = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  WindowPlacement place = knownScreen ? placeWindow(usable.x, usable.y, usable.w, usable.h) : placeWindow();
  SDL_Window* window =
      SDL_CreateWindow("minas", knownScreen ? place.x : SDL_WINDOWPOS_CENTERED,
                       knownScreen ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    cannotOpenWindow(SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  if (knownScreen) place = placeInsideFrame(window, usable, place);
  // Every frame goes through the window's surface: without one the game
  // would run unseen.
  if (SDL_GetWindowSurface(window) == nullptr) {
    const std::string error = SDL_GetError();
    const std::string reason = "SDL gave the window no surface to draw in" + (error.empty() ? "" : ": " + error);
    cannotOpenWindow(reason.c_str());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, place.minimumWidth, place.minimumHeight);
  if (icon != nullptr) setWindowIcon(window, *icon);
  SDL_StartTextInput();
  return std::make_unique<WindowDisplay>(window);
}

}  // namespace minas
