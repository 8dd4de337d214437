#include "platform/input/mouse.h"

#include "platform/screen/surface.h"
#include "platform/system/clock.h"

namespace minas {

bool MouseQueue::push(const MouseEvent& event) {
  if (event.kind == MouseEvent::MOVE && !events.empty() && events.back().kind == MouseEvent::MOVE) {
    events.back() = event;
    return true;
  }
  return events.push(event);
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

}  // namespace

void mouseMoved(int x, int y) { mouseQueue().push(eventAt(MouseEvent::MOVE, MouseButton::LEFT, x, y)); }

void mousePressed(MouseButton button, int x, int y) { mouseQueue().push(eventAt(MouseEvent::PRESS, button, x, y)); }

void setOwnPointerArea(const DirtyRect& area) { ownPointerArea = area; }

void clearOwnPointerArea() { ownPointerArea = DirtyRect{}; }

bool systemPointerHiddenAt(bool onSurface, int x, int y) { return onSurface && ownPointerArea.contains(x, y); }

void flushMouse() { mouseQueue().clear(); }

}  // namespace minas
