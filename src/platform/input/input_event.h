// What arrives from the player or the system, in one form whatever its
// source (the window, the terminal, the page, the plain lines, a test's
// script): each source posts these to its display (DisplayEvents), which
// handles them in the order they came. A new source is a new file that
// posts.
#pragma once

#include <cstdint>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"

namespace minas {

struct InputEvent {
  enum Kind : std::uint8_t {
    KEY_DOWN,     // `key` was pressed
    MOUSE_MOVE,   // to (x, y)
    MOUSE_PRESS,  // `button` at (x, y)
    MOUSE_LEAVE,  // the mouse left the picture's window or page
    FULL_SCREEN,  // the player asks for full screen, or out of it
    CLOSE,        // the window was closed or `signal` arrived
    REDRAW,       // everything is to be sent again: exposed, resized
  };
  Kind kind = KEY_DOWN;
  KeyPress key;  // KEY_DOWN; FULL_SCREEN keeps its press's dropText
  MouseButton button = MouseButton::LEFT;
  int x = 0, y = 0;  // in the source's units, in which its pictureArea() is the picture
  int signal = 0;    // CLOSE: the termination signal, 0 for the window's close
};

constexpr InputEvent inputEvent(InputEvent::Kind kind) {
  InputEvent event;
  event.kind = kind;
  return event;
}
constexpr InputEvent keyEvent(const KeyPress& press) {
  InputEvent event;
  event.key = press;
  return event;
}
constexpr InputEvent mouseMoveEvent(int x, int y) {
  InputEvent event = inputEvent(InputEvent::MOUSE_MOVE);
  event.x = x;
  event.y = y;
  return event;
}
constexpr InputEvent mousePressEvent(MouseButton button, int x, int y) {
  InputEvent event = mouseMoveEvent(x, y);
  event.kind = InputEvent::MOUSE_PRESS;
  event.button = button;
  return event;
}
constexpr InputEvent closeEvent(int signal) {
  InputEvent event = inputEvent(InputEvent::CLOSE);
  event.signal = signal;
  return event;
}

}  // namespace minas
