#include "platform/console/key_reading.h"

#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/close_request.h"
#include "platform/present/display.h"
#include "platform/system/clock.h"

namespace minas {

namespace {

// Long enough to cost nothing, short enough for the display's own timers
// (cursor blink, expose) which it handles inside the wait.
constexpr int IDLE_WAIT_MS = 1000;

void endIfCloseRequested() {
  if (closeRequested()) endProgram(closeExitCode());
}

}  // namespace

bool waitForKeyOrClose() {
  KeyQueue& keys = keyQueue();
  while (keys.empty() && !closeRequested()) {
    // A wait for keys alone: the mouse counts for nothing here, and events
    // left queued would end every wait at once.
    flushMouse();
    display().waitEvents(IDLE_WAIT_MS);
  }
  return !keys.empty();
}

std::uint8_t readKey() {
  if (!waitForKeyOrClose()) endIfCloseRequested();
  return keyQueue().pop();
}

std::int64_t lastKeyArrival() { return keyQueue().lastArrival; }

bool waitBrieflyForKey() {
  KeyQueue& keys = keyQueue();
  if (!keys.empty()) return true;
  endIfCloseRequested();
  // Wake at the next whole second, so that a clock drawn by the caller
  // changes on time.
  const std::int64_t intoSecond = (getSteadyMilliseconds() % 1000 + 1000) % 1000;
  display().waitEvents(static_cast<int>(1000 - intoSecond) + 1);
  endIfCloseRequested();
  return !keys.empty();
}

void delay(int milliseconds) {
  if (milliseconds > 0) display().pause(milliseconds);
  endIfCloseRequested();
}

}  // namespace minas
