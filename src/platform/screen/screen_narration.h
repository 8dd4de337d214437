// What the screen shows, told in words (Spanish like the game, UTF-8, one
// line each) and, each time it is told again, what changed since: for a
// player who hears or reads the screen rather than sees it. Built only from
// what the screens already record: the text screen, the surface's texts and
// grid, the screen's name and the line being read. The page speaks it, the
// plain terminal writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen/awaited_text.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"

namespace minas {

// On the board, the key that asks for the counter and the clock: one the
// game does nothing with there.
inline constexpr std::uint8_t CLOCK_KEY = 't';

struct ScreenWords {
  std::string whole;    // the screen as it stands, for reviewing it
  std::string news;     // what changed since it was last told; "" nothing
  bool urgent = false;  // the news is the end of a game
  std::string label;    // the screen's name, with the outcome once there is one
  std::string prompt;   // what the line being read asks for; "" while none is read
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
  unsigned screen = 0;    // describedScreens()
  AwaitedText awaited = AwaitedText::NONE;
  unsigned line = 0;  // awaitedLines()
};

// The program's own records.
ScreenRecords currentScreenRecords();

class ScreenNarrator {
 public:
  // Tells the screen as `records` say it stands; `clockAsked` adds the
  // counter and the clock to the news. True when the news or the whole
  // changed.
  bool tell(const ScreenRecords& records, bool clockAsked);
  const ScreenWords& words() const { return words_; }

 private:
  void tellText(const ScreenRecords& r, bool newScreen);
  void tellBoard(const ScreenRecords& r, bool newScreen, bool clockAsked);
  // The cells whose tag changed since the last call.
  int takeChangedCells(const SurfaceGrid& grid);

  ScreenWords words_;
  bool told_ = false;
  unsigned screen_ = 0;
  unsigned line_ = 0;
  int promptColumn_ = 0, promptRow_ = 0;  // 1-based; where the line being read starts
  std::string rows_[TEXT_ROWS];           // the text rows last told
  std::uint8_t tags_[GRID_MAX_ROWS][GRID_MAX_COLUMNS] = {};
  int toldColumn_ = -1, toldRow_ = -1;  // the arrow's cell last told
  std::string status_, outcome_;
};

}  // namespace minas
