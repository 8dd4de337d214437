#include "platform/web/page_hints.h"

#include <emscripten.h>

#include <string_view>

#include "platform/line_editor.h"
#include "platform/screen_description.h"

// typing_field.js reads the kind as AwaitedText's value: 0 none, 1 words,
// 2 a number.
EM_JS(void, expectPageText, (int kind), { minasTypingField.expect(kind); });

// An empty area (width 0) follows nothing.
EM_JS(void, followPageArea, (int left, int top, int width, int height), {
  minasZoom.follow(left, top, width, height);
});

EM_JS(void, describePageScreen, (const char* words, int length), {
  document.getElementById('screen').setAttribute('aria-label', UTF8ToString(words, length));
});

namespace minas {

void updatePageHints() {
  static AwaitedText expected = AwaitedText::NONE;
  static std::string_view described;
  static PictureArea followed;
  if (awaitedText() != expected) {
    expected = awaitedText();
    expectPageText(static_cast<int>(expected));
  }
  if (screenDescription().data() != described.data()) {
    described = screenDescription();
    describePageScreen(described.data(), static_cast<int>(described.size()));
  }
  if (!(followedArea() == followed)) {
    followed = followedArea();
    followPageArea(followed.left, followed.top, followed.width, followed.height);
  }
}

}  // namespace minas
