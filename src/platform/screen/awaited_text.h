// What the line being read awaits, kept below the console so that the
// readers of the screen (the page's on-screen keyboard, a narration of
// the screen) can ask; the line editor (platform/console/line_editor.h)
// sets it while it reads.
#pragma once

#include <cstdint>

namespace minas {

// What a line being read wants typed, so that a touch screen can offer the
// fitting on-screen keyboard: NONE while no line is read.
enum class AwaitedText : std::uint8_t { NONE, WORDS, NUMBER };

// Where the line editor keeps it.
struct AwaitedTextRecord {
  AwaitedText awaited = AwaitedText::NONE;
  // Counts the lines awaited so far: a line asked for again (a refused
  // number) is a new prompt.
  unsigned lines = 0;
};

}  // namespace minas
