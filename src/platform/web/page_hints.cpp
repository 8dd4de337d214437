#include "platform/web/page_hints.h"

#include <emscripten.h>

#include <string_view>

#include "platform/present/display.h"
#include "platform/screen/screen_narration.h"

// typing_field.js reads the kind as AwaitedText's value: 0 none, 1 words,
// 2 a number.
EM_JS(void, expectPageText, (int kind), { minasTypingField.expect(kind); });

// An empty area (width 0) follows nothing.
EM_JS(void, followPageArea, (int left, int top, int width, int height),
      { minasZoom.follow(left, top, width, height); });

// Row, column and length (three ints each) of the options of the screen.
EM_JS(void, offerPageOptions, (const int* options, int count),
      { minasOptions.offer(Array.from(HEAP32.subarray(options >> 2, (options >> 2) + count * 3))); });

// `move`: the news is only where the arrow went, which gives way to the next.
EM_JS(void, tellPageWords,
      (const char* whole, const char* reading, const char* news, bool urgent, bool move, const char* label,
       const char* prompt),
      {
        minasWords.tell(UTF8ToString(whole), UTF8ToString(reading), UTF8ToString(news), urgent, move,
                        UTF8ToString(label), UTF8ToString(prompt));
      });

EM_JS(void, pageFarewell, (), { minasPage.farewell(); });
EM_JS(void, pageStartsOver, (), { minasPage.startsOver(); });

namespace minas {

void hintPage(const ScreenHints& hints, const ScreenHints& told) {
  if (hints.awaited != told.awaited) expectPageText(static_cast<int>(hints.awaited));
  const PictureArea& area = hints.followed;
  if (!(area == told.followed)) followPageArea(area.left, area.top, area.width, area.height);
  if (!(hints.options == told.options)) {
    int options[MAX_SCREEN_OPTIONS][3];
    for (int i = 0; i < hints.options.count; ++i) {
      const ScreenOption& option = hints.options.options[i];
      options[i][0] = option.row;
      options[i][1] = option.column;
      options[i][2] = option.length;
    }
    offerPageOptions(&options[0][0], hints.options.count);
  }
}

void tellPage(const ScreenWords& w) {
  // What is spoken goes as sentences, a row cut mid-sentence joined to the next.
  tellPageWords(w.whole.c_str(), w.reading.c_str(), w.speech.c_str(), w.urgent, w.kind == SpeechKind::MOVE,
                w.label.c_str(), w.prompt.c_str());
}

void tellPageFarewell() { pageFarewell(); }
void tellPageStartsOver() { pageStartsOver(); }

}  // namespace minas
