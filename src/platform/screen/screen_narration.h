// What the screen shows, told in words (Spanish like the game, UTF-8, one
// line each) and, each time it is told again, what changed since: for a
// player who hears or reads the screen rather than sees it. Built only from
// what the screens already record: the text screen, the surface's texts and
// grid, the screen's name, the line being read and the words the layers
// above handed to be said (platform/screen/spoken_words.h), which are all
// the board's news. The page speaks it, the plain terminal writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen/awaited_text.h"
#include "platform/screen/spoken_words.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"

namespace minas {

struct ScreenWords {
  std::string whole;                     // the screen as it stands, for reviewing it
  std::string reading;                   // the whole read aloud, as sentences; the board's rows in words
  std::string news;                      // what changed since it was last told, a line each; "" nothing
  std::string speech;                    // the news as sentences to speak: a row cut mid-sentence joins the next
  SpeechKind kind = SpeechKind::SCREEN;  // what the news is (spoken_words.h): how it interrupts
  bool urgent = false;                   // the news is the end of a game (kind OUTCOME)
  bool concluded = false;                // the board's game ended: the next key leaves it
  std::string label;                     // the screen's name, with the outcome once there is one
  std::string prompt;                    // what the line being read asks for; "" while none is read
  AwaitedText awaited = AwaitedText::NONE;
  bool board = false;                       // the surface's grid shows
  int gridColumns = 0, gridRows = 0;        // its size in cells
  int pointerColumn = -1, pointerRow = -1;  // the arrow's cell on the grid, 0-based
};

// What the telling is made from.
struct ScreenRecords {
  const TextScreen* text = nullptr;
  const Surface* surface = nullptr;
  const SurfaceGrid* grid = nullptr;
  const SurfaceTexts* texts = nullptr;
  std::string_view name;  // platform/screen/screen_description.h
  unsigned screen = 0;    // ScreenDescription::screens
  AwaitedText awaited = AwaitedText::NONE;
  unsigned line = 0;              // AwaitedTextRecord::lines
  SpokenWords* spoken = nullptr;  // taken as told; nullptr: nothing was said
};

struct ScreenModel;
// The records of `model`, its spoken words taken as told.
ScreenRecords screenRecords(ScreenModel& model);

class ScreenNarrator {
 public:
  // Tells the screen as `records` say it stands, with the words said
  // since. True when the news or the whole changed.
  bool tell(const ScreenRecords& records);
  const ScreenWords& words() const { return words_; }

 private:
  void tellText(const ScreenRecords& r, bool newScreen);
  void tellBoard(const ScreenRecords& r, bool newScreen);

  ScreenWords words_;
  bool told_ = false;
  unsigned screen_ = 0;
  unsigned line_ = 0;
  int promptColumn_ = 0, promptRow_ = 0;  // 1-based; where the line being read starts
  std::string rows_[TEXT_ROWS];           // the text rows last told
};

}  // namespace minas
