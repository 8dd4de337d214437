// Echoed line input at the cursor of the text screen, from the keys of
// platform/input/keyboard.h.
#pragma once

#include <cstdint>

#include "platform/console/screen_calls.h"
#include "platform/screen/awaited_text.h"
#include "platform/text/short_string.h"

namespace minas {

inline constexpr int LINE_CAPACITY = 126;
using LineText = ShortString<LINE_CAPACITY>;

// A line ended by Enter (the cursor then moves to the next row). Backspace
// removes the last character, Escape the whole line; a close request ends
// the program as in readKey(). A pad types it too (console/pad_typing.h).
LineText readLine(AwaitedText awaited = AwaitedText::WORDS);
// Reads a decimal integer the same way: blanks and empty lines before it are
// skipped, the rest of its line is discarded. False when the text read is
// not a whole number within the signed 32-bit range.
bool readInteger(std::int32_t& value);

}  // namespace minas
