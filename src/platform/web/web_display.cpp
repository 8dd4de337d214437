#include "platform/web/web_display.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/letterbox.h"
#include "platform/present/render.h"
#include "platform/present/scaling.h"
#include "platform/screen/surface.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_hints.h"
#include "platform/web/page_pads.h"

// The page side of these lives in web_page.js, which runs before the module.

// Resolves after `ms`, or at once when a key event arrives (or has arrived).
// clang-format off
EM_ASYNC_JS(void, waitForPageEvent, (int ms), { await minasPage.wait(ms); });

// The oldest key event not yet taken, as its key and physical key in UTF-8;
// returns its flags (DomModifier), or -1 when there is none.
EM_JS(int, takePageKey, (char* key, int keySize, char* code, int codeSize), {
  const event = minasPage.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, key, keySize);
  stringToUTF8(event.code, code, codeSize);
  return event.modifiers;
});

// The oldest mouse event not yet taken: its kind (a PageMouse), and where
// it was as fractions of the canvas's width and height; -1 when there is
// none.
EM_JS(int, takePageMouse, (double* x, double* y), {
  const event = minasPage.takeMouse();
  if (!event) return -1;
  HEAPF64[x >> 3] = event.x;
  HEAPF64[y >> 3] = event.y;
  return event.kind;
});

// The program's constants that the page's events are made of, given once
// at the start: until then the page takes no event for the game.
EM_JS(void, configurePage, (int maxKeys, int maxMouse, int alt, int altGraph, int held, int move, int left, int right,
                            int leave), {
  minasPage.configure({MAX_KEYS : maxKeys, MAX_MOUSE : maxMouse, ALT : alt, ALT_GRAPH : altGraph, HELD : held,
                       MOVE : move, LEFT : left, RIGHT : right, LEAVE : leave});
});

EM_JS(void, hidePagePointer, (bool hidden), { minasPage.hidePointer(hidden); });

// Puts the rectangles [x, y, width, height] (four ints each) of the RGBA
// picture at `pixels` on the canvas; a new height resizes the canvas first.
EM_JS(void, putOnCanvas, (const void* pixels, int width, int height, const int* regions, int count), {
  minasPage.present(HEAPU8, pixels, width, height, HEAP32.subarray(regions >> 2, (regions >> 2) + count * 4));
});

EM_JS(void, togglePageFullScreen, (), { minasPage.toggleFullScreen(); });

EM_JS(void, showPageError, (const char* message), { minasPage.showError(UTF8ToString(message)); });

// The player asked the browser for no motion.
EM_JS(bool, pageWantsNoMotion, (), { return matchMedia('(prefers-reduced-motion: reduce)').matches; });
// clang-format on

namespace minas {

namespace {

constexpr int KEY_TEXT_SIZE = 32;

// The mouse events of web_page.js.
enum PageMouse { PAGE_MOUSE_MOVE = 0, PAGE_MOUSE_LEFT = 1, PAGE_MOUSE_RIGHT = 2, PAGE_MOUSE_LEAVE = 3 };
// Fractions of the canvas are taken in these units, so that the picture
// pixel follows from the letterbox's integer mapping.
constexpr int MOUSE_UNITS = 1 << 20;
// Canvas bytes are R, G, B, A: little-endian 0xAABBGGRR.
constexpr PixelLayout CANVAS_LAYOUT{0, 8, 16, 0xFF000000u};

class PageBackEnd final : public DisplayBackEnd {
 public:
  PageBackEnd() {
    configurePage(KeyQueue::CAPACITY, MouseQueue::CAPACITY, DOM_ALT, DOM_ALT_GRAPH, DOM_HELD, PAGE_MOUSE_MOVE,
                  PAGE_MOUSE_LEFT, PAGE_MOUSE_RIGHT, PAGE_MOUSE_LEAVE);
  }

  // The page's monotonic clock (performance.now), in whole milliseconds.
  std::int64_t nowMs() override { return static_cast<std::int64_t>(emscripten_get_now()); }

  // Gives the page back to the browser until the time is up, a key, mouse
  // or pad event arrives, or a held direction of a pad is to repeat.
  void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) override {
    const bool forInput = until == Until::INPUT;
    waitForPageEvent(pads_.waitMs(nowMs(), timeoutMs, forInput));
    takeKeys(events);
    takeMouse(events);
    pads_.take(nowMs(), forInput, events);
  }

  // Converts what changed of the frame to RGBA and puts only those
  // rectangles on the canvas, which the browser scales.
  bool show(const ScreenUpdate& update) override {
    const Frame& frame = *update.rendered;
    std::uint32_t lut[FRAME_COLORS];
    mapFrameColors(frame, CANVAS_LAYOUT, lut);
    WindowRect changed[DirtyRegions::MAX_RECTS];
    const int count =
        copyRegions(frame, update.frame, lut,
                    WindowPixels{&pixels_[0][0], SURFACE_WIDTH, SURFACE_HEIGHT, SURFACE_WIDTH * 4}, changed);
    int rects[DirtyRegions::MAX_RECTS][4];
    for (int i = 0; i < count; ++i) {
      rects[i][0] = changed[i].x;
      rects[i][1] = changed[i].y;
      rects[i][2] = changed[i].width;
      rects[i][3] = changed[i].height;
    }
    if (count > 0) putOnCanvas(pixels_, frame.width, frame.height, &rects[0][0], count);
    return true;
  }

  // The canvas is the letterbox, which CSS scales nearest neighbour.
  Letterbox pictureArea() const override { return Letterbox{0, 0, MOUSE_UNITS, MOUSE_UNITS}; }
  void hideSystemPointer(bool hidden) override { hidePagePointer(hidden); }
  void describe(const ScreenWords& words) override { tellPage(words); }
  void follow(const ScreenHints& hints, const ScreenHints& before) override { hintPage(hints, before); }
  void toggleFullScreen() override { togglePageFullScreen(); }
  // Any change of the page, however small, is a whole frame of the browser's.
  bool restsBlink() const override { return true; }
  bool blinksCursor() const override { return !pageWantsNoMotion(); }

  void showError(std::string_view title, std::string_view message) override {
    const std::string text = std::string(title) + ": " + std::string(message);
    showPageError(text.c_str());
  }

 private:
  static void takeKeys(DisplayEvents& events) {
    char key[KEY_TEXT_SIZE], code[KEY_TEXT_SIZE];
    for (int flags; (flags = takePageKey(key, KEY_TEXT_SIZE, code, KEY_TEXT_SIZE)) >= 0;) {
      const auto bits = static_cast<unsigned>(flags);
      events.postEvent(translateDomKey(key, code, bits & (DOM_ALT | DOM_ALT_GRAPH), (bits & DOM_HELD) != 0));
    }
  }

  static void takeMouse(DisplayEvents& events) {
    double fx = 0, fy = 0;
    for (int kind; (kind = takePageMouse(&fx, &fy)) >= 0;) {
      const int x = static_cast<int>(fx * MOUSE_UNITS), y = static_cast<int>(fy * MOUSE_UNITS);
      if (kind == PAGE_MOUSE_LEAVE) {
        events.postEvent(inputEvent(InputEvent::MOUSE_LEAVE));
      } else if (kind == PAGE_MOUSE_MOVE) {
        events.postEvent(mouseMoveEvent(x, y));
      } else {
        events.postEvent(mousePressEvent(kind == PAGE_MOUSE_LEFT ? MouseButton::LEFT : MouseButton::RIGHT, x, y));
      }
    }
  }

  std::uint32_t pixels_[SURFACE_HEIGHT][SURFACE_WIDTH] = {};  // what the canvas shows
  PagePads pads_;
};

}  // namespace

DisplayBackEnd& webDisplay() {
  static PageBackEnd backEnd;
  return backEnd;
}

}  // namespace minas
