// A small terminal for the tests: it reads what the terminal back end
// writes (UTF-8 text, cursor moves, SGR colours, erase, cursor shape and
// visibility) into a grid of cells, so a test checks what a terminal would
// show rather than the bytes that made it.
#pragma once

#include <string>
#include <string_view>

namespace minas {

struct EmulatedCell {
  char32_t ch = U' ';
  // The SGR colour last set: 30 to 37 and 90 to 97 (40... for the
  // background), 39 (49) the default, 1000 + n for colour n of 256, or
  // 0x1000000 + 0xRRGGBB.
  int foreground = 39;
  int background = 49;
  bool blink = false;
  bool reverse = false;
};

struct TerminalEmulator {
  static constexpr int COLUMNS = 80;
  static constexpr int ROWS = 25;

  EmulatedCell cells[ROWS][COLUMNS];
  EmulatedCell pen;
  int column = 0, row = 0;  // 0-based
  bool cursorVisible = true;
  int cursorShape = 0;  // the DECSCUSR parameter
  // Sequences it did not know, and characters written outside the grid.
  std::string unknown;

  void feed(std::string_view bytes);

 private:
  void control(std::string_view params, char final, bool privateMode, bool space);
  void sgr(std::string_view params);
  void put(char32_t c);
};

}  // namespace minas
