/*
 * Stamps the display's moves and presses with the steady clock and queues them in order, folding
 * runs of moves into one entry.
 */
#include "platform/input/mouse.h"

#include "platform/system/clock.h"

namespace minas {

bool MouseQueue::push(const MouseEvent& event) {
  // Only the newest entry is compared, so a press keeps its place: move, move, press, move leaves
  // three entries. Replacing takes no slot and so works on a full queue too.
  if (event.kind == MouseEvent::MOVE && !events.empty() && events.back().kind == MouseEvent::MOVE) {
    events.back() = event;
    return true;
  }
  return events.push(event);
}

namespace {

MouseEvent eventAt(MouseEvent::Kind kind, MouseButton button, bool onSurface, int x, int y) {
  return MouseEvent{
      kind, button, onSurface, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), getSteadyMilliseconds()};
}

}  // namespace

void mouseMoved(MouseQueue& mouse, bool onSurface, int x, int y) {
  mouse.push(eventAt(MouseEvent::MOVE, MouseButton::LEFT, onSurface, x, y));
}

void mousePressed(MouseQueue& mouse, bool onSurface, MouseButton button, int x, int y) {
  mouse.push(eventAt(MouseEvent::PRESS, button, onSurface, x, y));
}

bool systemPointerHiddenAt(const DirtyRect& ownPointerArea, bool onSurface, int x, int y) {
  return onSurface && ownPointerArea.contains(x, y);
}

}  // namespace minas
