/*
 * Queues the mouse's moves and presses in a shared ring buffer and lets a screen wait for a key or
 * a click, whichever comes. The queues fill while the display waits in waitEvents();
 * waitForKeyOrClickOrClose() repeats that wait until something counts, and readKeyOrClick() takes
 * it or ends the program on a close.
 */
#include "platform/mouse.h"

#include "platform/clock.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/render.h"
#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

bool MouseQueue::push(const MouseEvent& event) {
  if (event.kind == MouseEvent::MOVE && count > 0) {
    // The newest event is at head + count - 1, wrapped: with head 60 and count 10 it is in place
    // 5, and the next free place is 6.
    MouseEvent& last = events[(head + count - 1) % CAPACITY];
    if (last.kind == MouseEvent::MOVE) {
      last = event;
      return true;
    }
  }
  if (count == CAPACITY) return false;
  events[(head + count) % CAPACITY] = event;
  ++count;
  return true;
}

MouseEvent MouseQueue::pop() {
  if (count == 0) return MouseEvent{};
  const MouseEvent event = events[head];
  head = (head + 1) % CAPACITY;
  --count;
  return event;
}

MouseQueue& mouseQueue() {
  static MouseQueue queue;
  return queue;
}

namespace {

MouseEvent eventAt(MouseEvent::Kind kind, MouseButton button, int x, int y) {
  return MouseEvent{kind,
                    button,
                    graphicsSurface().open,
                    static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y),
                    getSteadyMilliseconds()};
}

DirtyRect ownPointerArea;  // empty: the system's pointer shows everywhere

// Long enough to cost nothing; the display handles its own timers inside.
constexpr int IDLE_WAIT_MS = 1000;

}  // namespace

void mouseMoved(int x, int y) { mouseQueue().push(eventAt(MouseEvent::MOVE, MouseButton::LEFT, x, y)); }

void mousePressed(MouseButton button, int x, int y) { mouseQueue().push(eventAt(MouseEvent::PRESS, button, x, y)); }

void setOwnPointerArea(const DirtyRect& area) { ownPointerArea = area; }

void clearOwnPointerArea() { ownPointerArea = DirtyRect{}; }

bool systemPointerHiddenAt(bool onSurface, int x, int y) { return onSurface && ownPointerArea.contains(x, y); }

bool textCellAt(const MouseEvent& event, int& column, int& row) {
  if (event.onSurface || event.x < 0 || event.y < 0 || event.x >= TEXT_PIXEL_WIDTH || event.y >= TEXT_PIXEL_HEIGHT) {
    return false;
  }
  // Columns and rows count from 1, so pixel (0, 0) is in cell (1, 1).
  column = event.x / TEXT_GLYPH_WIDTH + 1;
  row = event.y / TEXT_GLYPH_HEIGHT + 1;
  return true;
}

void flushMouse() { mouseQueue().clear(); }

bool waitForKeyOrClickOrClose() {
  MouseQueue& events = mouseQueue();
  for (;;) {
    if (!keyQueue().empty()) return true;
    while (!events.empty() && events.events[events.head].kind != MouseEvent::PRESS) events.pop();
    // The moves before it are gone, so what is left at the head is a press.
    if (!events.empty()) return true;
    // Asked after both queues, so keys and clicks already queued when a close comes are still
    // handed out.
    if (closeRequested()) return false;
    display().waitEvents(IDLE_WAIT_MS);
  }
}

KeyOrClick readKeyOrClick() {
  if (!waitForKeyOrClickOrClose()) endProgram(closeExitCode());
  // A key goes before a click when both wait; the click stays queued for a later call.
  if (!keyQueue().empty()) {
    const std::uint8_t code = keyQueue().pop();
    return KeyOrClick{false, code, keyQueue().lastRowDigit, MouseEvent{}};
  }
  return KeyOrClick{true, 0, 0, mouseQueue().pop()};
}

}  // namespace minas
