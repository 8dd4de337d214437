#include "platform/web/page_hints.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "platform/present/display.h"
#include "platform/screen/screen_narration.h"
#include "platform/text/fixed_text.h"

// typing_field.js reads the kind as AwaitedText's value: 0 none, 1 words,
// 2 a number.
EM_JS(void, expectPageText, (int kind), { minasTypingField.expect(kind); });

// An empty area (width 0) follows nothing.
EM_JS(void, followPageArea, (int left, int top, int width, int height),
      { minasZoom.follow(left, top, width, height); });

// Row, column and length (three ints each) of the options of the screen,
// and their texts in UTF-8, a line each.
EM_JS(void, offerPageOptions, (const int* options, int count, const char* texts), {
  minasOptions.offer(Array.from(HEAP32.subarray(options >> 2, (options >> 2) + count * 3)),
                     count > 0 ? UTF8ToString(texts).split('\n') : []);
});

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

namespace {

// Each text in UTF-8 (3 bytes a character at most), then a line feed (which
// no character of code page 437 is in UTF-8) or, after the last, the end of
// the C string.
constexpr std::size_t OPTION_TEXTS_SIZE = MAX_SCREEN_OPTIONS * (TEXT_COLUMNS * 3 + 1);

}  // namespace

void hintPage(const ScreenHints& hints, const ScreenHints& told) {
  if (hints.awaited != told.awaited) expectPageText(static_cast<int>(hints.awaited));
  const PictureArea& area = hints.followed;
  if (!(area == told.followed)) followPageArea(area.left, area.top, area.width, area.height);
  const bool textsChanged =
      !std::equal(std::begin(hints.optionTexts), std::end(hints.optionTexts), std::begin(told.optionTexts));
  if (!(hints.options == told.options) || textsChanged) {
    int options[MAX_SCREEN_OPTIONS][3];
    FixedText<OPTION_TEXTS_SIZE> texts;
    for (int i = 0; i < hints.options.count; ++i) {
      const ScreenOption& option = hints.options.options[i];
      options[i][0] = option.row;
      options[i][1] = option.column;
      options[i][2] = option.length;
      if (i > 0) texts.append("\n");
      texts.appendCp437(hints.optionTexts[i].view());
    }
    texts.append(std::string_view("", 1));  // the C string's end
    offerPageOptions(&options[0][0], hints.options.count, texts.chars);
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
