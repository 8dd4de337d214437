// Words the layers above hand to be said, beyond what the screen shows:
// what a key did on the board ("fila 3, columna 5: vacía", "borde"), a
// reading asked for, the end of a game. The platform knows nothing of what
// they mean; it carries them, with their kind, to whoever tells the screen
// (platform/screen/screen_narration.h), so that speech can decide what
// interrupts what. Also what stands to be read again, in place of the
// screen's own rows, and what a row of the text screen means where its
// columns alone would read badly (a table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen/text_screen.h"
#include "platform/text/fixed_text.h"

namespace minas {

// What words are, for speech: a newer move replaces a move not yet spoken,
// a reading is heard whole, the end of a game interrupts whatever is being
// said. SCREEN is what a screen says as it appears.
enum class SpeechKind : std::uint8_t { SCREEN, MOVE, READING, OUTCOME };

inline constexpr std::size_t SPOKEN_CAPACITY = 4096;
inline constexpr std::size_t STANDING_CAPACITY = 1024;
inline constexpr std::size_t ROW_WORDS_CAPACITY = 2 * TEXT_COLUMNS;

struct SpokenWords {
  FixedText<SPOKEN_CAPACITY> said;       // lines ended by '\n', not yet told
  SpeechKind kind = SpeechKind::SCREEN;  // the strongest kind in `said`
  std::size_t lastStart = 0;             // where the last words handed start
  SpeechKind lastKind = SpeechKind::SCREEN;
  bool lastKept = false;
  bool concluded = false;                 // an outcome was said on this screen
  FixedText<STANDING_CAPACITY> standing;  // lines ended by '\n'
  // CP437 words for a text row, 1-based; a row not `meant` reads as shown.
  FixedText<ROW_WORDS_CAPACITY> rows[TEXT_ROWS];
  bool meant[TEXT_ROWS] = {};
};

// Says `utf8` (lines parted by '\n') as `kind`. A move replaces the move
// handed last if it was not yet told, unless that one was `kept` (what a
// key did, not only where the arrow went); an outcome replaces all not yet
// told.
void sayWords(std::string_view utf8, SpeechKind kind, bool kept = false);
// What the screen stands for now, to be read again at leisure: replaces
// what was there.
void standWords(std::string_view utf8);
// Row `row` of the text screen (1-based) reads as `cp437`, "" for nothing.
void setRowWords(int row, std::string_view cp437);
void clearRowWords(int row);

// The record; a new screen (platform/screen/screen_description.h) starts
// it afresh.
SpokenWords& spokenWords();
void clearSpokenWords();
// Hands over what was said since the last call; `said` is empty after it.
void takeSaidWords(FixedText<SPOKEN_CAPACITY>& said, SpeechKind& kind);

}  // namespace minas
