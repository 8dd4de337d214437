/*
 * Plays terminal output into the cell grid. feed() splits the bytes into control sequences, which
 * control() and sgr() apply to the cursor and the pen, and characters, which put() stores with the
 * pen's attributes. What is not understood is added to `unknown`, so a test can see it there.
 */
#include "support/terminal_emulator.h"

#include <cctype>
#include <cstdlib>

#include "platform/text/cp437.h"

namespace minas {

namespace {

// Gives the parameter at a 0-based index, or `fallback` if it is absent or empty: in "5;;7", index
// 1 gives the fallback and index 2 gives 7.
int param(std::string_view params, int index, int fallback) {
  for (int i = 0; i < index; ++i) {
    const std::size_t semicolon = params.find(';');
    if (semicolon == std::string_view::npos) return fallback;
    params.remove_prefix(semicolon + 1);
  }
  if (params.empty() || params[0] == ';') return fallback;
  return std::atoi(std::string(params.substr(0, params.find(';'))).c_str());
}

}  // namespace

void TerminalEmulator::put(char32_t c) {
  if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) {
    unknown += "[outside]";
    return;
  }
  EmulatedCell cell = pen;
  cell.ch = c;
  cells[row][column] = cell;
  // In the last column the cursor stays, so a further character overwrites that cell.
  if (column < COLUMNS - 1) ++column;  // no autowrap
}

void TerminalEmulator::control(std::string_view params, char final, bool privateMode, bool space) {
  if (space && final == 'q') {
    cursorShape = param(params, 0, 0);
  } else if (privateMode && (final == 'h' || final == 'l')) {
    if (param(params, 0, 0) == 25) cursorVisible = final == 'h';
  } else if (final == 'H') {
    // Positions count from 1 on the wire and from 0 here; a bare H goes to the top left.
    row = param(params, 0, 1) - 1;
    column = param(params, 1, 1) - 1;
  } else if (final == 'J' && param(params, 0, 0) == 2) {
    for (auto& line : cells) {
      // Erased cells take the pen's colours, and the cursor does not move.
      for (EmulatedCell& cell : line) cell = EmulatedCell{U' ', pen.foreground, pen.background, false};
    }
  } else if (final == 'm') {
    sgr(params);
  } else {
    unknown += "[csi " + std::string(params) + final + "]";
  }
}

void TerminalEmulator::sgr(std::string_view params) {
  for (int i = 0;; ++i) {
    // A missing first parameter counts as 0, so a bare `m` resets the pen; after that a missing
    // one ends the loop.
    const int p = param(params, i, i == 0 ? 0 : -1);
    if (p < 0) break;
    // 38;5;n, 38;2;r;g;b and the same with 48 for the background.
    if (p == 38 || p == 48) {
      int& color = p == 38 ? pen.foreground : pen.background;
      const int kind = param(params, ++i, -1);
      if (kind == 5) {
        color = 1000 + param(params, ++i, 0);
      } else if (kind == 2) {
        // The declarators are evaluated in order, so the three ++i read red, green and blue.
        const int r = param(params, ++i, 0), g = param(params, ++i, 0), b = param(params, ++i, 0);
        // The added 0x1000000 keeps direct colours apart from the small codes: black is 0x1000000,
        // not 0.
        color = 0x1000000 + (r << 16) + (g << 8) + b;
      } else {
        unknown += "[sgr 38/48]";
      }
      continue;
    }
    if (p == 0)
      pen = EmulatedCell{};
    else if (p == 5)
      pen.blink = true;
    else if (p == 7)
      pen.reverse = true;
    else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39)
      pen.foreground = p;
    else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107) || p == 49)
      pen.background = p;
    else
      unknown += "[sgr " + std::to_string(p) + "]";
  }
}

void TerminalEmulator::feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t j = i + 2;
      const bool privateMode = j < bytes.size() && bytes[j] == '?';
      if (privateMode) ++j;
      const std::size_t start = j;
      while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) ++j;
      const bool space = j < bytes.size() && bytes[j] == ' ';
      if (space) ++j;
      if (j >= bytes.size()) {
        // No partial sequence is kept between calls, so each one must arrive whole within a single
        // feed().
        unknown += "[cut]";
        return;
      }
      control(bytes.substr(start, j - start - (space ? 1 : 0)), bytes[j], privateMode, space);
      i = j + 1;
      continue;
    }
    std::size_t length = 1;
    const char32_t c = decodeUtf8(bytes, i, length);
    // Control characters are recorded, not obeyed; a newline does not move the cursor.
    if (c < 0x20)
      unknown += "[control " + std::to_string(static_cast<int>(c)) + "]";
    else
      put(c);
    i += length;
  }
}

}  // namespace minas
