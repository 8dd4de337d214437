// Echoed line input at the cursor of the text screen, from the keys of
// platform/keyboard.h.
#pragma once

#include <cstdint>

#include "platform/short_string.h"

namespace minas {

inline constexpr int LINE_CAPACITY = 126;
using LineText = ShortString<LINE_CAPACITY>;

// What a line being read wants typed, so that a touch screen can offer the
// fitting on-screen keyboard: NONE while no line is read.
enum class AwaitedText : std::uint8_t { NONE, WORDS, NUMBER };
AwaitedText awaitedText();
// Counts the lines awaited so far: a line asked for again (a refused
// number) is a new prompt.
unsigned awaitedLines();

// A line ended by Enter (the cursor then moves to the next row). Backspace
// removes the last character, Escape the whole line; a close request ends
// the program as in readKey().
LineText readLine(AwaitedText awaited = AwaitedText::WORDS);
// Reads a decimal integer the same way: blanks and empty lines before it are
// skipped, the rest of its line is discarded. False when the text read is
// not a whole number within the signed 32-bit range.
bool readInteger(std::int32_t& value);

}  // namespace minas
