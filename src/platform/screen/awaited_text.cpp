/*
 * Keeps one function-local record, created on first use, from which the two getters copy.
 */
#include "platform/screen/awaited_text.h"

namespace minas {

AwaitedTextRecord& awaitedTextRecord() {
  static AwaitedTextRecord record;
  return record;
}

AwaitedText awaitedText() { return awaitedTextRecord().awaited; }

unsigned awaitedLines() { return awaitedTextRecord().lines; }

}  // namespace minas
