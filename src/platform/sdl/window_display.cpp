#include "platform/sdl/window_display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/letterbox.h"
#include "platform/present/render.h"
#include "platform/present/scaling.h"
#include "platform/screen/screen_narration.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_pads.h"
#include "platform/sdl/window_placement.h"
#include "platform/sdl/x11_errors.h"
#include "platform/system/signals.h"
#include "platform/text/cp437_fold.h"
#include "platform/voice/screen_reader_status.h"
#include "platform/voice/voice.h"

namespace minas {

namespace {

// Forwards what is posted, counted.
class CountedEvents final : public DisplayEvents {
 public:
  explicit CountedEvents(DisplayEvents& to) : to_(to) {}
  void postEvent(const InputEvent& event) override {
    ++posts;
    to_.postEvent(event);
  }
  int posts = 0;

 private:
  DisplayEvents& to_;
};

class WindowBackEnd final : public DisplayBackEnd {
 public:
  WindowBackEnd(SDL_Window* window, std::unique_ptr<Voice> voice) : window_(window), voice_(std::move(voice)) {}

  ~WindowBackEnd() override { shutDown(); }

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
    pads_.closeAll();
    SDL_Quit();
  }

  std::int64_t nowMs() override { return static_cast<std::int64_t>(SDL_GetTicks64()); }

  // While a pad is open the wait is cut into short ones, between which
  // the pads are read, until something is posted or the time is up.
  void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) override {
    // News the voice holds is said in time, whatever else comes.
    if (voice_ != nullptr && voice_->dueMs() >= 0) {
      timeoutMs = static_cast<int>(std::clamp<std::int64_t>(voice_->dueMs() - nowMs(), 0, timeoutMs));
    }
    const std::int64_t deadline = nowMs() + timeoutMs;
    CountedEvents counted(events);
    SDL_Event event;
    for (;;) {
      const std::int64_t now = nowMs();
      const int wait = pads_.waitMs(now, static_cast<int>(deadline - now), until == Until::INPUT);
      if (SDL_WaitEventTimeout(&event, wait)) handle(event, counted);
      WindowPads::update();
      while (SDL_PollEvent(&event)) handle(event, counted);
      if (until == Until::INPUT) pads_.postRepeat(nowMs(), counted);
      // A signal wakes the wait through SDL's own handler (an SDL_QUIT);
      // one that SDL was not told of is seen here at the latest.
      if (const int sig = takeTerminationSignal()) counted.postEvent(closeEvent(sig));
      if (counted.posts > 0 || nowMs() >= deadline) break;
    }
    if (voice_ != nullptr) voice_->sayDue(nowMs());
  }

  // Scales what changed of the frame to the largest 4:3 area of the window
  // (platform/present/scaling.h) through a lookup of the window's pixel values, and
  // sends only those rectangles; a whole frame paints the rest black.
  bool show(const ScreenUpdate& update) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return false;
    DirtyRegions regions = update.frame;
    // A new window surface holds nothing of the earlier frames.
    if (target != lastTarget_ || target->w != lastWidth_ || target->h != lastHeight_) markWhole(regions);
    lastTarget_ = target;
    lastWidth_ = target->w;
    lastHeight_ = target->h;
    SDL_Surface* canvas = canvasFor(target, regions);
    if (canvas == nullptr) return false;
    // The mouse maps through the same area (platform/present/letterbox.h).
    canvasW_ = canvas->w;
    canvasH_ = canvas->h;
    SDL_Rect rects[DirtyRegions::MAX_RECTS];
    const int count = scaleInto(*update.rendered, regions, canvas, rects);
    if (count < 0) return false;
    if (canvas != target) {
      for (int i = 0; i < count; ++i) {
        SDL_Rect area = rects[i];
        if (SDL_BlitSurface(canvas, &rects[i], target, &area) != 0) return false;
      }
    }
    return count == 0 || SDL_UpdateWindowSurfaceRects(window_, rects, count) == 0;
  }

  Letterbox pictureArea() const override { return letterboxIn(canvasW_, canvasH_); }

  void hideSystemPointer(bool hidden) override { SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE); }

  void describe(const ScreenWords& words) override {
    if (voice_ == nullptr) return;
    voice_->tell(words, nowMs());
    reading_ = words.reading;
    typing_ = words.awaited != AwaitedText::NONE;
  }

  void toggleFullScreen() override { minas::toggleFullScreen(window_, fullScreen_); }

  void showError(std::string_view title, std::string_view message) override {
    const std::string t(title), m(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), window_);
  }

 private:
  // The window's surface when it has 32-bit pixels, else a shadow of that
  // format; a new shadow is drawn whole.
  SDL_Surface* canvasFor(SDL_Surface* target, DirtyRegions& regions) {
    if (target->format->BytesPerPixel == 4) return target;
    if (shadow_ == nullptr || shadow_->w != target->w || shadow_->h != target->h) {
      SDL_FreeSurface(shadow_);
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888);
      markWhole(regions);
    }
    return shadow_;
  }

  // The rectangles of the canvas that changed, or -1 when it could not be
  // drawn on.
  static int scaleInto(const Frame& frame, const DirtyRegions& regions, SDL_Surface* canvas,
                       SDL_Rect (&rects)[DirtyRegions::MAX_RECTS]) {
    const SDL_PixelFormat& format = *canvas->format;
    std::uint32_t lut[FRAME_COLORS];
    mapFrameColors(frame, PixelLayout{format.Rshift, format.Gshift, format.Bshift, format.Amask}, lut);
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return -1;
    WindowRect changed[DirtyRegions::MAX_RECTS];
    const int count = scaleRegions(
        frame, regions, lut, SDL_MapRGB(canvas->format, 0, 0, 0),
        WindowPixels{static_cast<std::uint32_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch}, changed);
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    for (int i = 0; i < count; ++i)
      rects[i] = SDL_Rect{changed[i].x, changed[i].y, changed[i].width, changed[i].height};
    return count;
  }

  void handle(const SDL_Event& event, DisplayEvents& events) {
    if (pads_.handle(event, nowMs(), events)) return;
    switch (event.type) {
      case SDL_QUIT:
        // The close button, or a termination signal noted just before.
        events.postEvent(closeEvent(takeTerminationSignal()));
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) events.postEvent(inputEvent(InputEvent::MOUSE_LEAVE));
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          events.postEvent(inputEvent(InputEvent::REDRAW));
        }
        break;
      case SDL_KEYDOWN: {
        if (readsScreen(event.key.keysym)) {
          voice_->read(reading_, nowMs());
          dropText_ = true;  // nor is its letter
          break;
        }
        const InputEvent press = translateKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
        dropText_ = press.key.dropText;
        // The text of the same press comes next, as an event of its own.
        rowDigit_ = numberRowDigit(event.key.keysym.scancode, event.key.keysym.mod);
        events.postEvent(press);
        break;
      }
      case SDL_TEXTINPUT:
        handleText(event.text.text, events);
        break;
      case SDL_MOUSEMOTION:
        events.postEvent(mouseMoveEvent(canvasX(event.motion.x), canvasY(event.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
          events.postEvent(
              mousePressEvent(event.button.button == SDL_BUTTON_LEFT ? MouseButton::LEFT : MouseButton::RIGHT,
                              canvasX(event.button.x), canvasY(event.button.y)));
        }
        break;
      default:
        break;
    }
  }

  // Window coordinates in pixels of the window's surface, which on a
  // high-density screen are more.
  int canvasX(int windowX) const { return toCanvas(windowX, canvasW_, true); }
  int canvasY(int windowY) const { return toCanvas(windowY, canvasH_, false); }
  int toCanvas(int position, int canvasSize, bool horizontal) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const int windowSize = horizontal ? windowW : windowH;
    if (windowSize <= 0) return -1;
    return static_cast<int>(static_cast<std::int64_t>(position) * canvasSize / windowSize);
  }

  // With a voice, L reads the screen aloud where no line is typed: the
  // window's own key, which the game never sees (on a screen that waits
  // for any key it would go on), as in the page.
  bool readsScreen(const SDL_Keysym& key) const {
    return voice_ != nullptr && !typing_ && key.sym == SDLK_l &&
           (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_MODE)) == 0;
  }

  void handleText(const char* utf8, DisplayEvents& events) {
    if (dropText_) {
      dropText_ = false;
      return;
    }
    const std::string_view text(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t length = 1;
      const int code = typedCharacterToCp437(decodeUtf8(text, pos, length));
      if (code >= 32) {
        KeyPress typed = keyCode(static_cast<std::uint8_t>(code));
        typed.rowDigit = rowDigit_;
        events.postEvent(keyEvent(typed));
      }
      pos += length;
    }
    rowDigit_ = 0;
  }

  SDL_Window* window_;
  std::unique_ptr<Voice> voice_;  // nullptr: the window says nothing
  std::string reading_;           // the screen read aloud, as last described
  bool typing_ = false;           // a line is being read: L is a letter of it
  SDL_Surface* shadow_ = nullptr;
  FullScreenToggle fullScreen_;
  const SDL_Surface* lastTarget_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  WindowPads pads_;
  bool dropText_ = false;
  std::uint8_t rowDigit_ = 0;      // of the key whose text is to come
  int canvasW_ = 0, canvasH_ = 0;  // the size of the last frame presented
};

}  // namespace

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

std::unique_ptr<DisplayBackEnd> openWindowDisplay(const WindowIcon* icon, WindowSpeech speech) {
  watchX11Errors();
  // Without a Wayland session only X11 can give a window; left to itself
  // SDL would fall back to an invisible off-screen driver.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  WindowPads::prepare();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    cannotOpenWindow(SDL_GetError());
    return nullptr;
  }
  WindowPads::start();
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
  SDL_Window* window = SDL_CreateWindow("minas", knownScreen ? place.x : SDL_WINDOWPOS_CENTERED,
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
  std::unique_ptr<Voice> voice;
  if (speech == WindowSpeech::ON || screenReaderRunning()) voice = openVoice();
  // The presenter over it, made after, installs its handler of the
  // termination signals after SDL's own, which wake its wait (an SDL_QUIT):
  // it notes the signal first and hands on to them.
  return std::make_unique<WindowBackEnd>(window, std::move(voice));
}

}  // namespace minas
