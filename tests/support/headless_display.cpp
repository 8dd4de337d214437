#include "support/headless_display.h"

#include <csignal>
#include <cstdio>

#include "platform/close_request.h"
#include "platform/frame_regions.h"
#include "platform/signals.h"

#include "platform/keyboard.h"
#include "support/png_file.h"
#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;

}  // namespace

HeadlessDisplay::HeadlessDisplay() : frame_(std::make_unique<Frame>()), windowFrame_(std::make_unique<Frame>()) {
  setTime(12, 0, 0);
}

HeadlessDisplay::~HeadlessDisplay() {
  if (installed_) {
    setDisplay(nullptr);
    setClockSource(nullptr);
  }
}

void HeadlessDisplay::install() {
  textScreen() = TextScreen{};
  graphicsSurface() = Surface{};
  keyQueue().clear();
  flushMouse();
  clearOwnPointerArea();
  script_.clear();
  clearCloseRequest();
  setDisplay(this);
  setClockSource(this);
  installed_ = true;
}

HeadlessDisplay& HeadlessDisplay::keys(std::string_view codes) {
  for (char c : codes) key(static_cast<std::uint8_t>(c));
  return *this;
}

HeadlessDisplay& HeadlessDisplay::key(std::uint8_t code) {
  script_.push_back(Step{Step::KEY, code, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::extendedKey(std::uint8_t scan) { return key(0).key(scan); }

HeadlessDisplay& HeadlessDisplay::numberRowKey(std::uint8_t typed, std::uint8_t digit) {
  script_.push_back(Step{Step::KEY, typed, nullptr, digit});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::mouseMove(int x, int y) {
  script_.push_back(Step{Step::MOUSE_MOVE, 0, nullptr, x, y});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::mousePress(MouseButton button, int x, int y) {
  script_.push_back(Step{Step::MOUSE_PRESS, static_cast<int>(button), nullptr, x, y});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::advance(int milliseconds) {
  script_.push_back(Step{Step::ADVANCE, milliseconds, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::passes(int milliseconds) {
  script_.push_back(Step{Step::PASS, milliseconds, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::closeWindow() {
  script_.push_back(Step{Step::CLOSE, 0, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::signal(int number) {
  script_.push_back(Step{Step::SIGNAL, number, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::then(std::function<void()> step) {
  script_.push_back(Step{Step::CALL, 0, std::move(step)});
  return *this;
}

void HeadlessDisplay::setTime(int hours, int minutes, int seconds, int hundredths) {
  dayStartMs_ = ((hours * 60LL + minutes) * 60 + seconds) * 1000 + hundredths * 10 - nowMs_;
}

TimeOfDay HeadlessDisplay::timeOfDay() {
  std::int64_t ms = (dayStartMs_ + nowMs_) % DAY_MS;
  if (ms < 0) ms += DAY_MS;
  const std::int64_t seconds = ms / 1000;
  return TimeOfDay{static_cast<std::uint16_t>(seconds / 3600), static_cast<std::uint16_t>(seconds / 60 % 60),
                   static_cast<std::uint16_t>(seconds % 60), static_cast<std::uint16_t>(ms % 1000 / 10)};
}

void HeadlessDisplay::presentIfChanged() {
  const bool window = windowWidth_ > 0 && windowHeight_ > 0;
  DirtyRegions regions = takeFrameRegions();
  if (window && windowNew_) markWhole(regions);
  if (regions.empty()) return;
  ++presentCount_;
  // Without a window the present is only counted: a test asks for the
  // picture when it wants to see it.
  if (!window) return;
  windowNew_ = false;
  renderRegions(*windowFrame_, regions, cursorOn_);
  const WindowPixels pixels{window_.data(), windowWidth_, windowHeight_,
                            static_cast<std::ptrdiff_t>(windowWidth_) * 4};
  lastRectCount_ = scaleRegions(*windowFrame_, regions, windowFrame_->rgb, 0, pixels, lastRects_);
}

void HeadlessDisplay::setWindowSize(int width, int height) {
  const bool resized = windowWidth_ > 0 && windowHeight_ > 0;
  windowWidth_ = width;
  windowHeight_ = height;
  window_.assign(static_cast<std::size_t>(width) * height, 0);
  windowNew_ = true;
  // The window presents a new size at once; the first one waits for the
  // program's first present.
  if (resized) presentIfChanged();
}

std::vector<std::uint32_t> HeadlessDisplay::fullWindowPicture() const {
  std::vector<std::uint32_t> full(static_cast<std::size_t>(windowWidth_) * windowHeight_, 0);
  auto frame = std::make_unique<Frame>();
  renderFrame(*frame, cursorOn_);
  DirtyRegions whole;
  markWhole(whole);
  WindowRect changed[DirtyRegions::MAX_RECTS];
  scaleRegions(*frame, whole, frame->rgb, 0,
               WindowPixels{full.data(), windowWidth_, windowHeight_, static_cast<std::ptrdiff_t>(windowWidth_) * 4},
               changed);
  return full;
}

void HeadlessDisplay::blink() {
  cursorOn_ = !cursorOn_;
  if (!graphicsSurface().open && textScreen().cursorVisible()) markCursorCell();
  // The window presents at once when its timer fires.
  presentIfChanged();
}

const Frame& HeadlessDisplay::picture() {
  renderFrame(*frame_, true);
  return *frame_;
}

bool HeadlessDisplay::savePicture(const char* path) { return saveFramePng(picture(), path); }

bool HeadlessDisplay::runStep(Step& step) {
  switch (step.kind) {
    case Step::KEY:
      keyQueue().push(static_cast<std::uint8_t>(step.value), static_cast<std::uint8_t>(step.x));
      return true;
    case Step::ADVANCE:
      nowMs_ += step.value;
      return true;
    case Step::PASS:
      nowMs_ += step.value;
      return false;
    case Step::CLOSE:
      reportCloseRequest(0);
      return true;
    case Step::SIGNAL:
      watchTerminationSignals();
      std::raise(step.value);
      // As the window does: the wait wakes and reports what the handler noted.
      if (const int noted = takeTerminationSignal()) reportCloseRequest(noted);
      return true;
    case Step::MOUSE_MOVE:
      mouseMoved(step.x, step.y);
      return true;
    case Step::MOUSE_PRESS:
      mousePressed(static_cast<MouseButton>(step.value), step.x, step.y);
      return true;
    case Step::CALL:
      step.call();
      return false;
  }
  return false;
}

void HeadlessDisplay::waitEvents(int) {
  presentIfChanged();
  if (!mouseQueue().empty()) return;  // as the window does: events are waiting
  for (;;) {
    if (script_.empty()) {
      throw ScriptExhausted("the program waits for a key, but the test's key script is used up");
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    if (runStep(step)) return;
  }
}

void HeadlessDisplay::pause(int ms) {
  presentIfChanged();
  nowMs_ += ms;
  totalDelayMs_ += ms;
}

void HeadlessDisplay::showError(std::string_view title, std::string_view message) {
  lastError_.assign(title);
  lastError_ += ": ";
  lastError_ += message;
  while (!script_.empty() && script_.front().kind != Step::KEY) {
    Step step = std::move(script_.front());
    script_.pop_front();
    runStep(step);
  }
}

}  // namespace minas
