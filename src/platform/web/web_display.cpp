#include "platform/web/web_display.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/frame_regions.h"
#include "platform/keyboard.h"
#include "platform/letterbox.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/surface.h"
#include "platform/text_screen.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_hints.h"

// The page side of these lives in web_page.js, which runs before the module.

// Resolves after `ms`, or at once when a key event arrives (or has arrived).
EM_ASYNC_JS(void, waitForPageEvent, (int ms), { await minasPage.wait(ms); });

// The oldest key event not yet taken, as its key and physical key in UTF-8;
// returns its modifier flags (DomModifier) plus 256 for a held key, or -1
// when there is none.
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

EM_JS(void, hidePagePointer, (bool hidden), { minasPage.hidePointer(hidden); });

// Puts the rectangles [x, y, width, height] (four ints each) of the RGBA
// picture at `pixels` on the canvas; a new height resizes the canvas first.
EM_JS(void, putOnCanvas, (const void* pixels, int width, int height, const int* regions, int count), {
  minasPage.present(HEAPU8, pixels, width, height, HEAP32.subarray(regions >> 2, (regions >> 2) + count * 4));
});

EM_JS(void, toggleFullScreen, (), { minasPage.toggleFullScreen(); });

EM_JS(void, showPageError, (const char* message), { minasPage.showError(UTF8ToString(message)); });

namespace minas {

namespace {

// The PC cursor blinked about twice a second, as in the window.
constexpr std::int64_t BLINK_MS = 267;
constexpr int KEY_TEXT_SIZE = 32;

// The mouse events of web_page.js.
enum PageMouse { PAGE_MOUSE_MOVE = 0, PAGE_MOUSE_LEFT = 1, PAGE_MOUSE_RIGHT = 2, PAGE_MOUSE_LEAVE = 3 };
// Fractions of the canvas are taken in these units, so that the picture
// pixel follows from the letterbox's integer mapping.
constexpr int MOUSE_UNITS = 1 << 20;

// The page's monotonic clock (performance.now), in whole milliseconds.
std::int64_t monotonicMs() { return static_cast<std::int64_t>(emscripten_get_now()); }

class PageDisplay final : public Display {
 public:
  PageDisplay() : nextBlink_(monotonicMs() + BLINK_MS) {}

  void waitEvents(int timeoutMs) override { waitUntil(monotonicMs() + std::max(timeoutMs, 0), true); }
  void pause(int ms) override { waitUntil(monotonicMs() + ms, false); }

  void showError(std::string_view title, std::string_view message) override {
    presentIfNeeded();
    const std::string text = std::string(title) + ": " + std::string(message);
    showPageError(text.c_str());
  }

 private:
  // Gives the page back to the browser until the deadline (or, with
  // `untilKey`, a key or a mouse event), keeping the picture and the
  // cursor's blink live.
  void waitUntil(std::int64_t deadline, bool untilKey) {
    for (;;) {
      takeKeys();
      takeMouse();
      presentIfNeeded();
      updatePageHints();
      const std::int64_t now = monotonicMs();
      if ((untilKey && (!keyQueue().empty() || !mouseQueue().empty())) || now >= deadline) return;
      std::int64_t wait = deadline - now;
      if (blinking()) wait = std::min(wait, std::max<std::int64_t>(0, nextBlink_ - now));
      waitForPageEvent(static_cast<int>(wait));
      updateBlink();
    }
  }

  bool blinking() const { return !graphicsSurface().open && textScreen().cursorVisible(); }

  void updateBlink() {
    const std::int64_t now = monotonicMs();
    if (now < nextBlink_) return;
    nextBlink_ = now + BLINK_MS;
    cursorOn_ = !cursorOn_;
    if (blinking()) markCursorCell();
  }

  void takeKeys() {
    char key[KEY_TEXT_SIZE], code[KEY_TEXT_SIZE];
    for (int flags; (flags = takePageKey(key, KEY_TEXT_SIZE, code, KEY_TEXT_SIZE)) >= 0;) {
      const KeyPress press = translateDomKey(key, code, static_cast<unsigned>(flags & 255), (flags & 256) != 0);
      if (queueKeyPress(press)) toggleFullScreen();
    }
  }

  void takeMouse() {
    double fx = 0, fy = 0;
    for (int kind; (kind = takePageMouse(&fx, &fy)) >= 0;) {
      mouseInside_ = kind != PAGE_MOUSE_LEAVE;
      if (!mouseInside_) continue;
      mouseX_ = static_cast<int>(fx * MOUSE_UNITS);
      mouseY_ = static_cast<int>(fy * MOUSE_UNITS);
      int x = 0, y = 0;
      if (!pixelUnderMouse(x, y)) continue;
      if (kind == PAGE_MOUSE_MOVE) {
        mouseMoved(x, y);
      } else {
        mousePressed(kind == PAGE_MOUSE_LEFT ? MouseButton::LEFT : MouseButton::RIGHT, x, y);
      }
    }
    updatePagePointer();
  }

  // The pixel of the picture shown under the mouse: the canvas is the
  // letterbox, which CSS scales nearest neighbour.
  bool pixelUnderMouse(int& x, int& y) const {
    const Letterbox canvas{0, 0, MOUSE_UNITS, MOUSE_UNITS};
    return pictureAt(canvas, frame_.width, frame_.height, mouseX_, mouseY_, x, y);
  }

  // The system's pointer is hidden where the game draws its own; checked
  // again after each frame, as the game's area comes and goes.
  void updatePagePointer() {
    int x = 0, y = 0;
    const bool hidden =
        mouseInside_ && pixelUnderMouse(x, y) && systemPointerHiddenAt(frame_.height == SURFACE_HEIGHT, x, y);
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    hidePagePointer(hidden);
  }

  // The same regions as the window sends (platform/frame_regions.h).
  void presentIfNeeded() {
    DirtyRegions regions = takeFrameRegions();
    if (redraw_) markWhole(regions);
    redraw_ = false;
    if (regions.empty()) return;
    renderRegions(frame_, regions, cursorOn_);
    present(regions);
    updatePagePointer();
  }

  // Converts what changed of the frame to RGBA and puts only those
  // rectangles on the canvas; a new height (text screen or surface) sends
  // the whole picture.
  void present(DirtyRegions& regions) {
    const int width = frame_.width, height = frame_.height;
    if (height != sentHeight_) markWhole(regions);
    std::uint32_t lut[FRAME_COLORS];
    for (int i = 0; i < FRAME_COLORS; ++i) {
      const std::uint32_t c = frame_.rgb[i];
      // Canvas bytes are R, G, B, A: little-endian 0xAABBGGRR.
      lut[i] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    if (regions.whole) {
      regions.count = 1;
      regions.rects[0] = DirtyRect{0, 0, width, height};
    }
    int rects[DirtyRegions::MAX_RECTS][4];
    int count = 0;
    for (int i = 0; i < regions.count; ++i) {
      const DirtyRect r = clipped(regions.rects[i], width, height);
      if (r.width() <= 0 || r.height() <= 0) continue;
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) pixels_[y][x] = lut[frame_.index[y][x]];
      }
      rects[count][0] = r.left;
      rects[count][1] = r.top;
      rects[count][2] = r.width();
      rects[count][3] = r.height();
      ++count;
    }
    sentHeight_ = height;
    if (count > 0) putOnCanvas(pixels_, width, height, &rects[0][0], count);
  }

  static DirtyRect clipped(DirtyRect r, int width, int height) {
    return DirtyRect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
  }

  Frame frame_;
  std::uint32_t pixels_[SURFACE_HEIGHT][SURFACE_WIDTH] = {};  // what the canvas shows
  int sentHeight_ = 0;
  std::int64_t nextBlink_;
  bool cursorOn_ = true;
  bool redraw_ = true;
  bool mouseInside_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // in MOUSE_UNITS of the canvas
  bool pointerHidden_ = false;
};

}  // namespace

Display& webDisplay() {
  static PageDisplay display;
  return display;
}

}  // namespace minas
