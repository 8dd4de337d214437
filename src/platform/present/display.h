// What a display does for the program: show the screen model when it has
// changed, wait for events (posted as InputEvents: keys become codes on the
// key queue, the mouse events on the mouse queue, and a close of the window
// or a termination signal a close request, platform/present/close_request.h), and
// show a fatal error. The presenter (platform/present/presenter.h) is the one
// display; what differs between the window, the page, a terminal and the
// tests' display is a DisplayBackEnd below it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/input/input_event.h"
#include "platform/present/letterbox.h"
#include "platform/screen/awaited_text.h"
#include "platform/screen/dirty_regions.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/text_screen.h"
#include "platform/text/short_string.h"

namespace minas {

class Display {
 public:
  virtual ~Display() = default;
  // Presents the picture if it changed, then waits up to `timeoutMs` for
  // events; returns as soon as a key or a mouse event was queued or a close
  // was requested, and may return earlier: callers wait again.
  virtual void waitEvents(int timeoutMs) = 0;
  // Waits `ms` with the picture live; keys and mouse events that arrive are
  // queued. Returns early when a close is requested.
  virtual void pause(int ms) = 0;
  // Shows a fatal error over the picture and returns once it was seen.
  virtual void showError(std::string_view title, std::string_view message) = 0;
  // Lets go of what the display holds (the window) before the program ends.
  virtual void shutDown() {}
  // At the program's normal end: true when the text screen stays in view
  // after the program (a terminal leaves it on its own screen), so nothing
  // need wait for the player to have seen it; false when it would vanish
  // with the display (a window).
  virtual bool leaveScreenBehind() { return false; }
};

// The display in use is the console's (platform/console/display_in_use.h).

struct Frame;
struct ScreenWords;
struct Surface;
struct SurfaceGrid;
struct SurfaceTexts;
struct TextScreen;
enum class AwaitedText : std::uint8_t;

// What changed since the last present, as the presenter hands it over.
// A cell back end reads `textCells` of `text` (code page 437 byte and
// colour, the cursor's place and shape) and `surfacePixels` of `surface`
// (palette indices and the 256-entry palette), and may draw the surface as
// text from its `grid` and `texts`; a pixel back end copies the `frame`
// rectangles of `rendered`. `whole` sends everything, and then the three
// regions say so too.
struct ScreenUpdate {
  bool whole = false;
  bool surfaceOpen = false;    // the surface shows, with console text over it
  DirtyRegions textCells;      // 0-based columns and rows
  DirtyRegions surfacePixels;  // empty while the surface is closed
  DirtyRegions frame;          // both, in pixels of the native frame
  bool cursorOn = true;        // the blink phase; the cursor shows when also visible
  const TextScreen* text = nullptr;
  const Surface* surface = nullptr;
  const SurfaceGrid* grid = nullptr;    // the surface's cells, as tiles
  const SurfaceTexts* texts = nullptr;  // the texts drawn on the surface
  const Frame* rendered = nullptr;      // only for a back end that renders
};

// What the page around a picture may follow: the kind of line being read
// (a touch screen offers its keyboard), the part of the picture the
// player follows (platform/screen/screen_description.h) and the options a
// finger may choose, with their texts as the text screen shows them (code
// page 437), which a page may repeat as targets of its own.
struct ScreenHints {
  AwaitedText awaited{};  // AwaitedText::NONE
  PictureArea followed;
  ScreenOptions options;
  ShortString<TEXT_COLUMNS> optionTexts[MAX_SCREEN_OPTIONS];
  bool operator==(const ScreenHints&) const = default;
};

// Where a back end posts what arrives, from inside its wait, in order.
class DisplayEvents {
 public:
  virtual void postEvent(const InputEvent& event) = 0;

 protected:
  ~DisplayEvents() = default;
};

// The contract of a back end: it keeps no state of the game's screens.
// It waits (never past the presenter's deadline) and posts what arrives
// as InputEvents, closes and full screen too; it shows what each
// ScreenUpdate names. Timing, the
// blink, what to send and when, rendering and the pointer rule are the
// presenter's.
class DisplayBackEnd {
 public:
  virtual ~DisplayBackEnd() = default;
  // Once, as the presenter takes it: where to post what arrives before the
  // first wait (what a terminal answered at the start).
  virtual void start(DisplayEvents& events) { (void)events; }
  // Milliseconds on a clock that never goes back.
  virtual std::int64_t nowMs() = 0;
  // What may end a wait before its time: any input, or (a pause) only a
  // close. A back end may always return early; the presenter waits again.
  enum class Until { INPUT, TIME };
  virtual void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) = 0;
  // True: the presenter renders `frame` into `rendered` before show().
  // Asked at every present, so a terminal may take cells for the text
  // screen and rendered pixels (palette indices) for the surface.
  virtual bool rendersFrame() const { return true; }
  // False when it could not be shown: the next update is whole.
  virtual bool show(const ScreenUpdate& update) = 0;
  // Where the picture lies in the units of the mouse positions.
  virtual Letterbox pictureArea() const = 0;
  virtual void hideSystemPointer(bool hidden) { (void)hidden; }
  // What the screen shows in words and what changed of it
  // (platform/screen/screen_narration.h), given while the program waits for
  // input whenever either changed.
  virtual void describe(const ScreenWords& words) { (void)words; }
  // The hints, given before a wait whenever they changed from `before`.
  virtual void follow(const ScreenHints& hints, const ScreenHints& before) {
    (void)hints;
    (void)before;
  }
  virtual void toggleFullScreen() {}
  // True where each blink of the cursor is costly to show (the page: the
  // browser makes a whole frame of any change): the presenter then lets the
  // cursor rest, lit, while no input comes.
  virtual bool restsBlink() const { return false; }
  // False where the player asked for no motion (the page, under
  // prefers-reduced-motion): the cursor stays lit.
  virtual bool blinksCursor() const { return true; }
  virtual void showError(std::string_view title, std::string_view message) = 0;
  virtual void shutDown() {}
  // Display::leaveScreenBehind, with the text screen to leave.
  virtual bool leaveScreenBehind(const TextScreen& screen) {
    (void)screen;
    return false;
  }
};

}  // namespace minas
