#include "platform/web/page_pads.h"

#include <emscripten.h>

#include "platform/web/pad_buttons.h"

// The page side of these is page/pads.js.

// clang-format off
EM_JS(void, configurePagePads, (int button, int stick, int gone), {
  minasPads.configure({BUTTON : button, STICK : stick, GONE : gone});
});

// The oldest pad event not yet taken: its kind (a PagePad), the button or
// the pad it is of, whether the button went down, the stick's axes; -1
// when there is none.
EM_JS(int, takePagePad, (int* index, int* down, double* x, double* y), {
  const event = minasPads.take();
  if (!event) return -1;
  HEAP32[index >> 2] = event.index;
  HEAP32[down >> 2] = event.down ? 1 : 0;
  HEAPF64[x >> 3] = event.x;
  HEAPF64[y >> 3] = event.y;
  return event.kind;
});
// clang-format on

namespace minas {

namespace {

// The pad events of page/pads.js: a button of a standard pad went down or
// up, a pad's left stick moved, a pad went away.
enum PagePad { PAGE_PAD_BUTTON = 0, PAGE_PAD_STICK = 1, PAGE_PAD_GONE = 2 };

}  // namespace

PagePads::PagePads() { configurePagePads(PAGE_PAD_BUTTON, PAGE_PAD_STICK, PAGE_PAD_GONE); }

int PagePads::waitMs(std::int64_t now, int timeoutMs, bool forInput) const {
  return forInput ? presses_.waitMs(now, timeoutMs) : timeoutMs;
}

void PagePads::take(std::int64_t now, bool forInput, DisplayEvents& events) {
  const auto post = [&events](const KeyPress& press) {
    if (press.action != KeyPress::NONE) events.postEvent(keyEvent(press));
  };
  int index = 0, down = 0;
  double x = 0, y = 0;
  for (int kind; (kind = takePagePad(&index, &down, &x, &y)) >= 0;) {
    if (kind == PAGE_PAD_BUTTON && down != 0) {
      post(presses_.down(standardPadButton(index), now));
    } else if (kind == PAGE_PAD_BUTTON) {
      presses_.up(standardPadButton(index));
    } else if (kind == PAGE_PAD_STICK) {
      post(presses_.stick(index, standardStickDirection(x, y), now));
    } else if (kind == PAGE_PAD_GONE) {
      presses_.gone(index);
    }
  }
  if (forInput) post(presses_.repeat(now));
}

}  // namespace minas
