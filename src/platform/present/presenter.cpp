#include "platform/present/presenter.h"

#include <algorithm>

#include "platform/present/close_request.h"
#include "platform/present/frame_regions.h"
#include "platform/system/signals.h"

namespace minas {

Presenter::Presenter(ScreenState& state, DisplayBackEnd& backEnd)
    : state_(state),
      backEnd_(backEnd),
      frame_(std::make_unique<Frame>()),
      nextBlink_(backEnd.nowMs() + BLINK_MS),
      lastInput_(backEnd.nowMs()) {
  watchTerminationSignals();
  backEnd_.start(*this);
}

Presenter::Presenter(ScreenState& state, std::unique_ptr<DisplayBackEnd> backEnd)
    : state_(state),
      owned_(std::move(backEnd)),
      backEnd_(*owned_),
      frame_(std::make_unique<Frame>()),
      nextBlink_(backEnd_.nowMs() + BLINK_MS),
      lastInput_(backEnd_.nowMs()) {
  watchTerminationSignals();
  backEnd_.start(*this);
}

void Presenter::waitEvents(int timeoutMs) {
  waitUntil(backEnd_.nowMs() + std::max(timeoutMs, 0), DisplayBackEnd::Until::INPUT);
}

void Presenter::pause(int ms) { waitUntil(backEnd_.nowMs() + std::max(ms, 0), DisplayBackEnd::Until::TIME); }

void Presenter::showError(std::string_view title, std::string_view message) {
  presentIfNeeded();
  backEnd_.showError(title, message);
}

// The back end's wait never outlasts the deadline nor the next blink of a
// cursor in view. A wait for input ends after one wake of the back end:
// its callers look at the time and wait again, and a test's script sees
// each step of time handled where it was made.
void Presenter::waitUntil(std::int64_t deadline, DisplayBackEnd::Until until) {
  for (;;) {
    presentIfNeeded();
    const std::int64_t now = backEnd_.nowMs();
    const bool input = !state_.keys.empty() || !state_.mouse.empty();
    // Only what the game waits on is told: an animation is told once it
    // stops. A new screen is told as it appears, its animation still to run.
    if ((until == DisplayBackEnd::Until::INPUT && !input) ||
        (until == DisplayBackEnd::Until::TIME && state_.screen.description.screens != toldScreens_)) {
      tellScreen();
    }
    if ((until == DisplayBackEnd::Until::INPUT && input) || state_.close.requested || now >= deadline) return;
    std::int64_t wait = deadline - now;
    if (blinking() && !blinkResting(now)) wait = std::clamp<std::int64_t>(nextBlink_ - now, 0, wait);
    followHints();
    backEnd_.waitForEvents(static_cast<int>(wait), until, *this);
    // A signal wakes every back end's wait; what it was is seen here, for
    // all of them alike.
    if (const int sig = takeTerminationSignal()) postEvent(closeEvent(sig));
    updateBlink();
    if (until == DisplayBackEnd::Until::INPUT) return;
  }
}

// What is left is told first: no wait for input may come after it.
bool Presenter::leaveScreenBehind() {
  tellScreen();
  return backEnd_.leaveScreenBehind(state_.screen.text);
}

bool Presenter::blinking() const { return !state_.screen.surface.open && state_.screen.text.cursorVisible(); }

// A cursor that the rest finds dark still lights at its next blink; one
// that must not blink rests whenever it is lit.
bool Presenter::blinkResting(std::int64_t now) const {
  return cursorOn_ && (!backEnd_.blinksCursor() || (backEnd_.restsBlink() && now - lastInput_ >= BLINK_REST_MS));
}

void Presenter::updateBlink() {
  const std::int64_t now = backEnd_.nowMs();
  if (now < nextBlink_ || blinkResting(now)) return;
  nextBlink_ = now + BLINK_MS;
  cursorOn_ = !cursorOn_;
  if (blinking()) markCursorCell(state_.screen.text);
}

void Presenter::presentIfNeeded() {
  ScreenUpdate update;
  ScreenModel& screen = state_.screen;
  update.surfaceOpen = screen.surface.open;
  update.textCells = takeDirtyRegions(screen.text.dirty);
  const DirtyRegions pixels = takeDirtyRegions(screen.surface.dirty);
  // While the surface is closed its pixels are not on screen.
  update.surfacePixels = update.surfaceOpen ? pixels : DirtyRegions::none();
  // A new picture height (text screen or surface) is a new picture; a frame
  // not rendered at the last present is rendered whole.
  const bool renders = backEnd_.rendersFrame();
  update.whole = redraw_ || update.textCells.whole || pixels.whole || update.surfaceOpen != surfaceShown_ ||
                 (renders && !rendered_);
  if (update.whole) {
    markWhole(update.textCells);
    markWhole(update.surfacePixels);
  }
  update.frame = frameRegionsOf(update.textCells, update.surfacePixels);
  if (update.frame.empty()) return;
  redraw_ = false;
  surfaceShown_ = update.surfaceOpen;
  update.cursorOn = cursorOn_;
  update.text = &screen.text;
  update.surface = &screen.surface;
  update.grid = &screen.grid;
  update.texts = &screen.texts;
  rendered_ = renders;
  if (renders) {
    renderRegions(*frame_, screen, update.frame, cursorOn_);
    update.rendered = frame_.get();
  }
  if (!backEnd_.show(update)) redraw_ = true;
  tellDue_ = true;
  // The game's area may have come or gone under a mouse that did not move.
  updateSystemPointer();
}

void Presenter::shutDown() {
  tellScreen();
  backEnd_.shutDown();
}

void Presenter::tellScreen() {
  const ScreenRecords records = screenRecords(state_.screen);
  const bool said = records.spoken != nullptr && !records.spoken->said.empty();
  if (!tellDue_ && !said) return;
  if (narrator_.tell(records)) backEnd_.describe(narrator_.words());
  tellDue_ = false;
  toldScreens_ = records.screen;
}

namespace {

// The characters of the option's row that its text covers, within the screen.
void readOptionText(const TextScreen& text, const ScreenOption& option, ShortString<TEXT_COLUMNS>& out) {
  out.assign("");
  if (option.row < 1 || option.row > TEXT_ROWS) return;
  const int first = std::max(option.column, 1), end = std::min(option.column + option.length, TEXT_COLUMNS + 1);
  for (int column = first; column < end; ++column) out.append(static_cast<char>(text.at(column, option.row).ch));
}

}  // namespace

void Presenter::followHints() {
  const ScreenDescription& d = state_.screen.description;
  const TextScreen& text = state_.screen.text;
  ScreenHints hints{state_.screen.awaited.awaited, d.followed, d.offered, {}};
  for (int i = 0; i < d.offered.count; ++i) readOptionText(text, d.offered.options[i], hints.optionTexts[i]);
  if (hints == hints_) return;
  backEnd_.follow(hints, hints_);
  hints_ = hints;
}

// Input wakes a resting cursor, which stays lit a whole phase first.
void Presenter::noteInput() {
  const std::int64_t now = backEnd_.nowMs();
  if (blinkResting(now)) nextBlink_ = now + BLINK_MS;
  lastInput_ = now;
}

void Presenter::postEvent(const InputEvent& event) {
  if (event.kind == InputEvent::KEY_DOWN || event.kind == InputEvent::MOUSE_PRESS) noteInput();
  switch (event.kind) {
    case InputEvent::KEY_DOWN:
      return keyPressed(event.key);
    case InputEvent::MOUSE_MOVE:
      return mouseMoved(event.x, event.y);
    case InputEvent::MOUSE_PRESS:
      return mousePressed(event.button, event.x, event.y);
    case InputEvent::MOUSE_LEAVE:
      return mouseLeft();
    case InputEvent::FULL_SCREEN:
      return toggleFullScreen();
    case InputEvent::CLOSE:
      return reportCloseRequest(state_.close, event.signal);
    case InputEvent::REDRAW:
      return redrawAll();
  }
}

void Presenter::keyPressed(const KeyPress& press) { queueKeyPress(state_.keys, press); }

void Presenter::toggleFullScreen() {
  backEnd_.toggleFullScreen();
  redraw_ = true;
}

void Presenter::mouseMoved(int x, int y) {
  int px = 0, py = 0;
  if (mouseAt(x, y, px, py)) minas::mouseMoved(state_.mouse, state_.screen.surface.open, px, py);
  updateSystemPointer();
}

void Presenter::mousePressed(MouseButton button, int x, int y) {
  int px = 0, py = 0;
  if (mouseAt(x, y, px, py)) minas::mousePressed(state_.mouse, state_.screen.surface.open, button, px, py);
  updateSystemPointer();
}

bool Presenter::mouseAt(int x, int y, int& px, int& py) {
  mouseInside_ = true;
  mouseX_ = x;
  mouseY_ = y;
  return pixelUnderMouse(px, py);
}

void Presenter::mouseLeft() {
  mouseInside_ = false;
  updateSystemPointer();
}

bool Presenter::pixelUnderMouse(int& x, int& y) const {
  return pictureAt(backEnd_.pictureArea(), pictureWidth(), pictureHeight(), mouseX_, mouseY_, x, y);
}

// Hidden where the game draws its own pointer, shown elsewhere.
void Presenter::updateSystemPointer() {
  int x = 0, y = 0;
  const bool hidden =
      mouseInside_ && pixelUnderMouse(x, y) && systemPointerHiddenAt(state_.ownPointerArea, surfaceShown_, x, y);
  if (hidden == pointerHidden_) return;
  pointerHidden_ = hidden;
  backEnd_.hideSystemPointer(hidden);
}

}  // namespace minas
