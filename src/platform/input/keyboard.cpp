#include "platform/input/keyboard.h"

#include "platform/system/clock.h"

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
  return keys.push(QueuedKey{code, rowDigit, getSteadyMilliseconds()});
}

bool KeyQueue::pushExtended(std::uint8_t scan) {
  if (keys.size() > CAPACITY - 2) return false;
  push(0);
  push(scan);
  return true;
}

std::uint8_t KeyQueue::pop() {
  if (keys.empty()) return 0;
  const QueuedKey key = keys.pop();
  lastArrival = key.arrival;
  lastRowDigit = key.rowDigit;
  return key.code;
}

KeyQueue& keyQueue() {
  static KeyQueue queue;
  return queue;
}

void flushKeys() { keyQueue().clear(); }

}  // namespace minas
