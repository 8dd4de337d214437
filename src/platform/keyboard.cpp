#include "platform/keyboard.h"

#include "platform/clock.h"
#include "platform/close_request.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

namespace minas {

std::uint8_t letterScan(int letterIndex) {
  static constexpr std::uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  return LETTER_SCAN[letterIndex];
}

void queueKeyPress(const KeyPress& press) {
  switch (press.action) {
    case KeyPress::CODE:
      keyQueue().push(press.code, press.rowDigit);
      return;
    case KeyPress::EXTENDED:
      keyQueue().pushExtended(press.code);
      return;
    case KeyPress::NONE:
      return;
  }
}

bool KeyQueue::push(std::uint8_t code, std::uint8_t rowDigit) {
  if (count == CAPACITY) return false;
  codes[(head + count) % CAPACITY] = code;
  rowDigits[(head + count) % CAPACITY] = rowDigit;
  arrivals[(head + count) % CAPACITY] = getSteadyMilliseconds();
  ++count;
  return true;
}

bool KeyQueue::pushExtended(std::uint8_t scan) {
  if (count > CAPACITY - 2) return false;
  push(0);
  push(scan);
  return true;
}

std::uint8_t KeyQueue::pop() {
  if (count == 0) return 0;
  const std::uint8_t code = codes[head];
  lastArrival = arrivals[head];
  lastRowDigit = rowDigits[head];
  head = (head + 1) % CAPACITY;
  --count;
  return code;
}

KeyQueue& keyQueue() {
  static KeyQueue queue;
  return queue;
}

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

bool keyPressed() {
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

void flushKeys() { keyQueue().clear(); }

void delay(int milliseconds) {
  if (milliseconds > 0) display().pause(milliseconds);
  endIfCloseRequested();
}

}  // namespace minas
