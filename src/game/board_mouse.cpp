/*
 * Turns queued mouse events into commands for the board. takeMouseCommand pops events until one
 * yields a command and leaves the rest queued for the next call; cellAtPixel maps pixels to cells.
 * GameState keeps the mouse's last cell apart from the pointer's.
 */
#include "game/board_mouse.h"

#include "board/minefield.h"
#include "graphics/cell_drawing.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"

namespace minas {

bool cellAtPixel(int px, int py, std::uint8_t& x, std::uint8_t& y) {
  const DirtyRect board = boardPointerArea();
  // A false return leaves x and y untouched, so the caller's zeros stand for off the board.
  if (px < board.left || px >= board.right || py < board.top || py >= board.bottom) return false;
  x = static_cast<std::uint8_t>((px - BOARD_ORIGIN_X) / CELL_SIZE);
  y = static_cast<std::uint8_t>((py - BOARD_ORIGIN_Y) / CELL_SIZE);
  return true;
}

DirtyRect boardPointerArea() {
  return DirtyRect{cellLeft(1), cellTop(1), cellLeft(BOARD_COLUMNS + 1), cellTop(BOARD_ROWS + 1)};
}

bool takeMouseCommand(GameState& g, BoardCommand& command) {
  MouseQueue& events = mouseQueue();
  while (!events.empty()) {
    const MouseEvent event = events.pop();
    std::uint8_t x = 0, y = 0;
    const bool onCell = event.onSurface && cellAtPixel(event.x, event.y, x, y);
    if (event.kind == MouseEvent::MOVE) {
      const bool newCell = x != g.mouseCellX || y != g.mouseCellY;
      g.mouseCellX = x;  // 0 off the board
      g.mouseCellY = y;
      // With the mouse resting in (5, 5) and the pointer taken to (8, 5) by keys, a jitter inside
      // (5, 5) does not pull it back.
      if (!onCell || !newCell || (x == g.pointerX && y == g.pointerY)) continue;
      command = BoardCommand{0, x, y, event.arrival};
      return true;
    }
    if (!onCell) continue;
    g.mouseCellX = x;
    g.mouseCellY = y;
    command = BoardCommand{event.button == MouseButton::LEFT ? KEY_ENTER : KEY_SPACE, x, y, event.arrival};
    return true;
  }
  return false;
}

}  // namespace minas
