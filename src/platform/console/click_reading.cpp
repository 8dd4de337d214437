/*
 * Merges the key and mouse queues into one wait. waitForKeyOrClickOrClose() returns once there is
 * something to act on, input already queued winning over a close request, and readKeyOrClick()
 * takes it from the queues as that wait left them.
 */
#include "platform/console/click_reading.h"

#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/close_request.h"
#include "platform/present/display.h"
#include "platform/present/render.h"

namespace minas {

namespace {

// Long enough to cost nothing; the display handles its own timers inside.
constexpr int IDLE_WAIT_MS = 1000;

}  // namespace

bool textCellAt(const MouseEvent& event, int& column, int& row) {
  // Negative positions are refused before the division, which rounds toward zero: x = -1 would
  // otherwise pass for column 1.
  if (event.onSurface || event.x < 0 || event.y < 0 || event.x >= TEXT_PIXEL_WIDTH || event.y >= TEXT_PIXEL_HEIGHT) {
    return false;
  }
  column = event.x / TEXT_GLYPH_WIDTH + 1;
  row = event.y / TEXT_GLYPH_HEIGHT + 1;
  return true;
}

bool waitForKeyOrClickOrClose() {
  MouseQueue& events = mouseQueue();
  for (;;) {
    if (!keyQueue().empty()) return true;
    while (!events.empty() && events.front().kind != MouseEvent::PRESS) events.pop();
    if (!events.empty()) return true;
    if (closeRequested()) return false;
    display().waitEvents(IDLE_WAIT_MS);
  }
}

KeyOrClick readKeyOrClick() {
  if (!waitForKeyOrClickOrClose()) endProgram(closeExitCode());
  if (!keyQueue().empty()) {
    const std::uint8_t code = keyQueue().pop();
    return KeyOrClick{false, code, keyQueue().lastRowDigit, MouseEvent{}, keyQueue().lastPad};
  }
  // No key waits here, so the front of the mouse queue is the press that ended the wait.
  return KeyOrClick{true, 0, 0, mouseQueue().pop()};
}

}  // namespace minas
