// A line typed with a pad, where the line editor reads one: Up and Down
// choose the character at the cursor among those the line takes, Right or
// A types it and goes on to the next, Left or B takes one back, Start ends
// the line. The character being chosen shows at the cursor and counts as
// typed: Start ends the line with it, and a key of the keyboard, which
// takes over at any moment, comes after it.
#pragma once

#include <string_view>

#include "platform/console/line_editor.h"
#include "platform/console/screen_calls.h"
#include "platform/input/pad_button.h"
#include "platform/screen/awaited_text.h"

namespace minas {

struct PadTyping {
  AwaitedText awaited = AwaitedText::WORDS;
  char chosen = 0;  // the character shown at the cursor, 0 for none
};

// The characters Up and Down go through, in order: digits for a number;
// for words the letters (Spanish ones too), digits, the space and a few
// signs.
std::string_view padCharacters(AwaitedText awaited);

// Applies the pad's `button` to `line` and to the screen at the cursor;
// true when the line is ended.
bool typeByPad(PadTyping& typing, LineText& line, PadButton button);
// The character being chosen becomes typed, and the cursor goes past it:
// the keyboard takes over.
void settlePadTyping(PadTyping& typing, LineText& line);

}  // namespace minas
