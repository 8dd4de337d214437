/*
 * Queues each key press as one code, or as 0 and a scan code, stamped with its arrival time, and
 * hands the codes back oldest first. pop() leaves the details of its code in the last* fields,
 * which the next pop() overwrites.
 */
#include "platform/input/keyboard.h"

#include "platform/system/clock.h"

namespace minas {

std::uint8_t letterScan(int letterIndex) {
  static constexpr std::uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  return LETTER_SCAN[letterIndex];
}

void queueKeyPress(KeyQueue& keys, const KeyPress& press) {
  switch (press.action) {
    case KeyPress::CODE:
      keys.push(press.code, press.rowDigit, press.pad);
      return;
    case KeyPress::EXTENDED:
      keys.pushExtended(press.code, press.pad);
      return;
    case KeyPress::NONE:
      return;
  }
}

bool KeyQueue::push(std::uint8_t code, std::uint8_t rowDigit, PadButton pad) {
  if (!keys.push(QueuedKey{code, rowDigit, pad, getSteadyMilliseconds()})) return false;
  if (pad != PadButton::NONE) padUsed = true;
  return true;
}

bool KeyQueue::pushExtended(std::uint8_t scan, PadButton pad) {
  // Both codes need a slot: at size 254 the pair still fits, at 255 it is refused, so no 0 is
  // queued without its scan code.
  if (keys.size() > CAPACITY - 2) return false;
  push(0, 0, pad);
  push(scan, 0, pad);
  return true;
}

std::uint8_t KeyQueue::pop() {
  if (keys.empty()) return 0;
  const QueuedKey key = keys.pop();
  lastArrival = key.arrival;
  lastRowDigit = key.rowDigit;
  lastPad = key.pad;
  return key.code;
}

}  // namespace minas
