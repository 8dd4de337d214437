/*
 * Plays a scripted user against the real Presenter. The chaining methods only queue steps; the
 * program's own waits consume them, when waitForEvents takes steps from the front and runStep
 * turns each into an event, a move of the clock or a call. Steps are queued after install, which
 * empties the script. The time of day and the steady clock both derive from nowMs_, so a step that
 * moves it shifts both.
 */
#include "support/headless_display.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/pad_keys.h"
#include "platform/present/close_request.h"
#include "platform/screen/surface.h"
#include "platform/screen/text_screen.h"
#include "support/fresh_records.h"
#include "support/png_file.h"

namespace minas {

namespace {

constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;

}  // namespace

HeadlessDisplay::HeadlessDisplay()
    : frame_(std::make_unique<Frame>()), presenter_(std::make_unique<Presenter>(screenState(), *this)) {
  // Noon: nowMs_ is still 0, so dayStartMs_ becomes 43200000.
  setTime(12, 0, 0);
}

// The program holds pointers to this object and its presenter, so they are withdrawn before the
// members are destroyed. A display that was never installed leaves another's registration alone.
HeadlessDisplay::~HeadlessDisplay() {
  if (installed_) {
    setDisplay(nullptr);
    setClockSource(nullptr);
  }
}

// The clock, the counters and the window's size keep their values across an install.
void HeadlessDisplay::install() {
  resetScreenAndInputRecords();
  script_.clear();
  told_.clear();
  presenter_ = std::make_unique<Presenter>(screenState(), *this);
  // Assigning presenter_ destroyed the old presenter, so the new one has to be registered in its
  // place.
  setDisplay(presenter_.get());
  setClockSource(this);
  installed_ = true;
}

HeadlessDisplay& HeadlessDisplay::add(Step step) {
  script_.push_back(std::move(step));
  return *this;
}

HeadlessDisplay& HeadlessDisplay::keys(std::string_view codes) {
  // The cast keeps bytes above 127 positive where char is signed: 0xE1 becomes 225, not -31.
  for (char c : codes) key(static_cast<std::uint8_t>(c));
  return *this;
}

HeadlessDisplay& HeadlessDisplay::key(std::uint8_t code) { return add(Step{Step::KEY, code, nullptr}); }

// Two KEY steps, and each ends a wait: the scan code arrives in the wait after the one that got
// the 0.
HeadlessDisplay& HeadlessDisplay::extendedKey(std::uint8_t scan) { return key(0).key(scan); }

HeadlessDisplay& HeadlessDisplay::numberRowKey(std::uint8_t typed, std::uint8_t digit) {
  return add(Step{Step::KEY, typed, nullptr, digit});
}

HeadlessDisplay& HeadlessDisplay::pad(PadButton button) {
  return add(Step{Step::PAD, static_cast<int>(button), nullptr});
}

HeadlessDisplay& HeadlessDisplay::mouseMove(int x, int y) { return add(Step{Step::MOUSE_MOVE, 0, nullptr, x, y}); }

HeadlessDisplay& HeadlessDisplay::mousePress(MouseButton button, int x, int y) {
  return add(Step{Step::MOUSE_PRESS, static_cast<int>(button), nullptr, x, y});
}

HeadlessDisplay& HeadlessDisplay::advance(int milliseconds) { return add(Step{Step::ADVANCE, milliseconds, nullptr}); }

HeadlessDisplay& HeadlessDisplay::passes(int milliseconds) { return add(Step{Step::PASS, milliseconds, nullptr}); }

HeadlessDisplay& HeadlessDisplay::closeWindow() { return add(Step{Step::CLOSE, 0, nullptr}); }

HeadlessDisplay& HeadlessDisplay::signal(int number) { return add(Step{Step::SIGNAL, number, nullptr}); }

HeadlessDisplay& HeadlessDisplay::then(std::function<void()> step) { return add(Step{Step::CALL, 0, std::move(step)}); }

HeadlessDisplay& HeadlessDisplay::blinks() { return add(Step{Step::BLINK, 0, nullptr}); }

void HeadlessDisplay::setTime(int hours, int minutes, int seconds, int hundredths) {
  // Taking nowMs_ off makes the sum in timeOfDay come out at the time asked for: 0:00:01 set at
  // nowMs_ 5000 stores -4000.
  dayStartMs_ = ((hours * 60LL + minutes) * 60 + seconds) * 1000 + hundredths * 10 - nowMs_;
}

TimeOfDay HeadlessDisplay::timeOfDay() {
  // Past midnight the time wraps: 23:59:59 plus 2000 ms is 86401000, which leaves 1000, or
  // 0:00:01. The remainder takes the sign of the dividend, hence the correction below.
  std::int64_t ms = (dayStartMs_ + nowMs_) % DAY_MS;
  if (ms < 0) ms += DAY_MS;
  const std::int64_t seconds = ms / 1000;
  return TimeOfDay{static_cast<std::uint16_t>(seconds / 3600), static_cast<std::uint16_t>(seconds / 60 % 60),
                   static_cast<std::uint16_t>(seconds % 60), static_cast<std::uint16_t>(ms % 1000 / 10)};
}

// Without a window the present is only counted: a test asks for the
// picture when it wants to see it.
bool HeadlessDisplay::show(const ScreenUpdate& update) {
  ++presentCount_;
  if (windowWidth_ <= 0 || windowHeight_ <= 0) return true;
  const WindowPixels pixels{window_.data(), windowWidth_, windowHeight_, static_cast<std::ptrdiff_t>(windowWidth_) * 4};
  // Only the update's regions are written; the rest of window_ holds what earlier presents left. A
  // changed region missing from the update therefore shows as a difference from fullWindowPicture.
  lastRectCount_ = scaleRegions(*update.rendered, update.frame, update.rendered->rgb, 0, pixels, lastRects_);
  return true;
}

Letterbox HeadlessDisplay::pictureArea() const {
  return Letterbox{0, 0, presenter_->pictureWidth(), presenter_->pictureHeight()};
}

void HeadlessDisplay::setWindowSize(int width, int height) {
  // Read before the sizes change, to tell a resize from the first size.
  const bool resized = windowWidth_ > 0 && windowHeight_ > 0;
  windowWidth_ = width;
  windowHeight_ = height;
  // The old pixels are gone, so everything must be marked for redrawing; a present of the changes
  // alone would leave the rest black.
  window_.assign(static_cast<std::size_t>(width) * height, 0);
  presenter_->redrawAll();
  // The window presents a new size at once; the first one waits for the
  // program's first present.
  if (resized) presenter_->presentIfNeeded();
}

std::vector<std::uint32_t> HeadlessDisplay::fullWindowPicture() const {
  std::vector<std::uint32_t> full(static_cast<std::size_t>(windowWidth_) * windowHeight_, 0);
  auto frame = std::make_unique<Frame>();
  // Uses a frame of its own and the presenter's current cursor phase, so the result can be
  // compared with window_ without disturbing either.
  renderFrame(*frame, screenState().screen, presenter_->cursorOn());
  DirtyRegions whole;
  markWhole(whole);
  WindowRect changed[DirtyRegions::MAX_RECTS];
  scaleRegions(*frame, whole, frame->rgb, 0,
               WindowPixels{full.data(), windowWidth_, windowHeight_, static_cast<std::ptrdiff_t>(windowWidth_) * 4},
               changed);
  return full;
}

const Frame& HeadlessDisplay::picture() {
  // The caller gets frame_ itself, which the next picture or savePicture overwrites.
  renderFrame(*frame_, screenState().screen, true);
  return *frame_;
}

bool HeadlessDisplay::savePicture(const char* path) { return saveFramePng(picture(), path); }

bool HeadlessDisplay::runStep(Step& step, DisplayEvents& events) {
  switch (step.kind) {
    case Step::KEY:
      // Through the presenter, as a back end hands a key over.
      events.postEvent(keyEvent(
          KeyPress{KeyPress::CODE, static_cast<std::uint8_t>(step.value), false, static_cast<std::uint8_t>(step.x)}));
      return true;
    case Step::PAD:
      events.postEvent(keyEvent(padKeyPress(static_cast<PadButton>(step.value))));
      return true;
    case Step::ADVANCE:
      // Scripted time is not added to totalDelayMs_, which counts only timed pauses.
      nowMs_ += step.value;
      return true;
    case Step::PASS:
      nowMs_ += step.value;
      return false;
    case Step::CLOSE:
      events.postEvent(closeEvent(0));
      return true;
    case Step::SIGNAL:
      // The wait wakes; the presenter reports what the handler noted.
      std::raise(step.value);
      return true;
    case Step::MOUSE_MOVE:
      events.postEvent(mouseMoveEvent(step.x, step.y));
      return true;
    case Step::MOUSE_PRESS:
      events.postEvent(mousePressEvent(static_cast<MouseButton>(step.value), step.x, step.y));
      return true;
    case Step::BLINK:
      // The maximum keeps the clock from running backwards when the blink is already due.
      nowMs_ = std::max(nowMs_, presenter_->nextBlinkMs());
      return true;
    case Step::CALL:
      step.call();
      return false;
  }
  return false;
}

void HeadlessDisplay::waitForEvents(int timeoutMs, Until until, DisplayEvents& events) {
  // A pause passes at once and leaves the script untouched. Other waits ignore timeoutMs: with
  // passes(300) and then a key queued, one call moves the clock by 300 and returns after posting
  // the key.
  if (until == Until::TIME) {
    nowMs_ += timeoutMs;
    totalDelayMs_ += timeoutMs;
    return;
  }
  for (;;) {
    if (script_.empty()) {
      throw ScriptExhausted("the program waits for a key, but the test's key script is used up");
    }
    // Taken off the queue before it runs, so a CALL step may append further steps.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (runStep(step, events)) return;
  }
}

void HeadlessDisplay::showError(std::string_view title, std::string_view message) {
  lastError_.assign(title);
  lastError_ += ": ";
  lastError_ += message;
  // Stops in front of a key or pad step, which stays for the program's next wait. The result of
  // runStep is ignored here, and an empty script ends the loop without throwing.
  while (!script_.empty() && script_.front().kind != Step::KEY && script_.front().kind != Step::PAD) {
    Step step = std::move(script_.front());
    script_.pop_front();
    runStep(step, *presenter_);
  }
}

}  // namespace minas
