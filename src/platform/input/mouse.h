// The mouse as the displays give it: moves and button presses at a pixel of
// the picture shown (the 640 x 480 surface while it is open, else the
// 640 x 400 text screen), queued in the order they came. A display only
// feeds them (mouseMoved, mousePressed) and asks whether the system's
// pointer should show (systemPointerHiddenAt); the screens read them.
#pragma once

#include <cstdint>

#include "platform/input/ring_buffer.h"
#include "platform/screen/dirty_regions.h"

namespace minas {

enum class MouseButton : std::uint8_t { LEFT, RIGHT };

struct MouseEvent {
  enum Kind : std::uint8_t { MOVE, PRESS };
  Kind kind = MOVE;
  MouseButton button = MouseButton::LEFT;  // of a press
  bool onSurface = false;                  // made on the surface, not on the text screen
  std::int16_t x = 0;                      // the pixel of that picture
  std::int16_t y = 0;
  std::int64_t arrival = 0;  // when it was queued, on the steady clock
};

struct MouseQueue {
  static constexpr int CAPACITY = 64;
  RingBuffer<MouseEvent, CAPACITY> events;

  bool empty() const { return events.empty(); }
  int size() const { return events.size(); }
  // A move right after a move replaces it: only where the mouse got to
  // matters. A full queue drops the event.
  bool push(const MouseEvent& event);
  MouseEvent pop() { return events.pop(); }                   // a move to (0, 0) when empty
  const MouseEvent& front() const { return events.front(); }  // the oldest: only when not empty
  void clear() { events.clear(); }
};

// What a display calls for the mouse over the picture, in its pixels,
// `onSurface` while the surface is open.
void mouseMoved(MouseQueue& mouse, bool onSurface, int x, int y);
void mousePressed(MouseQueue& mouse, bool onSurface, MouseButton button, int x, int y);

// Whether the system's pointer hides at (x, y): where the game draws a
// pointer of its own (`ownPointerArea`, in pixels of the surface).
bool systemPointerHiddenAt(const DirtyRect& ownPointerArea, bool onSurface, int x, int y);

}  // namespace minas
