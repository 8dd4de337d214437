#include "platform/terminal/text_board.h"

#include <cstdlib>
#include <cstring>

#include "platform/present/render.h"
#include "platform/terminal/text_writer.h"
#include "platform/text/cp437.h"

namespace minas {

namespace {

constexpr int COLUMNS_PER_CELL = 2;
constexpr int SURFACE_GLYPH = 8;  // the surface's font, and so one column a glyph
// The levels of the 6 x 6 x 6 cube of the 256 colours, and its grey ramp.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_BASE = 16;
constexpr int GREY_BASE = 232;
constexpr int GREYS = 24;

int channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

int distance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = channel(a, shift) - channel(b, shift);
    sum += d * d;
  }
  return sum;
}

int nearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(CUBE_LEVELS[i] - v) < std::abs(CUBE_LEVELS[best] - v)) best = i;
  }
  return best;
}

std::uint32_t nearest256(std::uint32_t rgb) {
  const int r = nearestCubeLevel(channel(rgb, 16)), g = nearestCubeLevel(channel(rgb, 8)),
            b = nearestCubeLevel(channel(rgb, 0));
  const auto cube = static_cast<std::uint32_t>(CUBE_LEVELS[r] << 16 | CUBE_LEVELS[g] << 8 | CUBE_LEVELS[b]);
  int bestGrey = 0;
  for (int i = 1; i < GREYS; ++i) {
    const auto level = [](int k) { return static_cast<std::uint32_t>((8 + 10 * k) * 0x010101); };
    if (distance(level(i), rgb) < distance(level(bestGrey), rgb)) bestGrey = i;
  }
  const auto grey = static_cast<std::uint32_t>((8 + 10 * bestGrey) * 0x010101);
  if (distance(grey, rgb) < distance(cube, rgb)) return indexedColor(GREY_BASE + bestGrey);
  return indexedColor(CUBE_BASE + r * 36 + g * 6 + b);
}

std::uint32_t nearest16(std::uint32_t rgb) {
  int best = 0;
  // A tie goes to the bright colour: pure red and blue are nearer the
  // bright red and blue in sight than the dark ones.
  for (int i = 1; i < 16; ++i) {
    if (distance(TEXT_COLOR_RGB[i], rgb) <= distance(TEXT_COLOR_RGB[best], rgb)) best = i;
  }
  return terminalTextColor(best);
}

std::uint32_t surfaceRgb(const Surface& surface, std::uint8_t index) {
  const std::uint8_t* p = surface.palette[index];
  return static_cast<std::uint32_t>(expandIntensity(p[0])) << 16 |
         static_cast<std::uint32_t>(expandIntensity(p[1])) << 8 | expandIntensity(p[2]);
}

struct Layout {
  int left = 0;       // the grid's first column
  int top = 1;        // the grid's first row, under the row of texts above it
  int bottomRow = 0;  // the row of texts below it; 0 when they share the row above
};

// With no row below the grid (80 x 23), what stands below goes up into the
// row of texts above.
Layout layoutOf(const SurfaceGrid& grid, int rows) {
  Layout l;
  const int width = grid.columns * COLUMNS_PER_CELL;
  l.left = width < CANVAS_COLUMNS ? (CANVAS_COLUMNS - width) / 2 : 0;
  l.bottomRow = l.top + grid.rows < rows ? l.top + grid.rows : 0;
  return l;
}

// The canvas row of a surface pixel row: the row above the grid, a grid
// row, or the row below it.
int rowOfPixel(int y, int height, const SurfaceGrid& grid, const Layout& l) {
  if (grid.columns == 0 || y + height <= grid.top) return 0;
  const int gridRow = (y - grid.top) / grid.cellHeight;
  return gridRow >= grid.rows ? l.bottomRow : l.top + gridRow;
}

bool blank(const TerminalCell& cell) { return cell.ch == U' ' && cell.background == ansiColor(0); }

// Where a text from below the grid goes in the shared row: the first run
// of blanks that holds it with a blank on either side, else one that just
// holds it; -1 when none does.
int freeColumn(const TerminalCanvas& canvas, int row, int width) {
  for (int gap = 1; gap >= 0; --gap) {
    int run = 0;
    for (int column = 0; column < CANVAS_COLUMNS; ++column) {
      run = blank(canvas.cells[row][column]) ? run + 1 : 0;
      if (run == width + 2 * gap) return column - width - gap + 1;
    }
  }
  return -1;
}

void putText(TerminalCanvas& canvas, int column, int row, std::string_view cp437, std::uint32_t color) {
  if (row < 0 || row >= canvas.rows) return;
  for (char c : cp437) {
    if (column >= 0 && column < CANVAS_COLUMNS) {
      TerminalCell& cell = canvas.cells[row][column];
      cell = TerminalCell{CP437_TO_UNICODE[static_cast<unsigned char>(c)], color, ansiColor(0), 0};
    }
    ++column;
  }
}

TerminalCell lookOf(const GridLook& look, int half, ColorDepth depth) {
  const char32_t ch = CP437_TO_UNICODE[static_cast<unsigned char>(look.text[half])];
  if (depth == ColorDepth::NONE) return TerminalCell{ch, ansiColor(7), ansiColor(0), 0};
  return TerminalCell{ch, terminalColorOf(look.foreground, depth), terminalColorOf(look.background, depth), 0};
}

void drawGrid(const SurfaceGrid& grid, ColorDepth depth, const Layout& l, TerminalCanvas& canvas) {
  // Each style's colours once: finding the nearest of 256 is not free.
  TerminalCell looks[GRID_TAGS][COLUMNS_PER_CELL];
  for (int tag = 0; tag < GRID_TAGS; ++tag) {
    for (int half = 0; half < COLUMNS_PER_CELL; ++half) looks[tag][half] = lookOf(grid.styles[tag].plain, half, depth);
  }
  const int lastRow = l.bottomRow > 0 ? l.bottomRow : canvas.rows;
  for (int row = 0; row < grid.rows && l.top + row < lastRow; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const bool pointed = grid.pointerAt(column, row);
      const GridStyle& style = grid.styles[grid.tags[row][column]];
      for (int half = 0; half < COLUMNS_PER_CELL; ++half) {
        const int x = l.left + column * COLUMNS_PER_CELL + half;
        if (x >= CANVAS_COLUMNS) break;
        TerminalCell& cell = canvas.cells[l.top + row][x];
        cell = pointed ? lookOf(style.pointed, half, depth) : looks[grid.tags[row][column]][half];
        // Without colours the arrow is the one cell in reverse video.
        if (pointed && depth == ColorDepth::NONE) cell.flags = CELL_REVERSE;
      }
    }
  }
}

std::uint32_t textColor(std::uint32_t terminalColor, ColorDepth depth) {
  return depth == ColorDepth::NONE ? ansiColor(7) : terminalColor;
}

bool standsBelow(const SurfaceText& t, const SurfaceGrid& grid) {
  return grid.columns > 0 && t.y >= grid.top + grid.rows * grid.cellHeight;
}

std::uint32_t colorOf(const SurfaceRecords& r, const SurfaceText& t, ColorDepth depth) {
  return textColor(terminalColorOf(surfaceRgb(*r.surface, t.color), depth), depth);
}

// `shared`: only the texts from below the grid that go up into the row
// above it, after everything else is there, where they leave room.
void drawSurfaceTexts(const SurfaceRecords& r, ColorDepth depth, const Layout& l, bool shared, TerminalCanvas& canvas) {
  for (int i = 0; i < r.texts->count; ++i) {
    const SurfaceText& t = r.texts->texts[i];
    if (!textStands(*r.surface, t)) continue;
    const bool goesUp = l.bottomRow == 0 && standsBelow(t, *r.grid);
    if (goesUp != shared) continue;
    if (shared) {
      const int column = freeColumn(canvas, 0, static_cast<int>(t.text.view().size()));
      if (column >= 0) putText(canvas, column, 0, t.text.view(), colorOf(r, t, depth));
    } else {
      putText(canvas, (t.x + SURFACE_GLYPH / 2) / SURFACE_GLYPH, rowOfPixel(t.y, SURFACE_GLYPH, *r.grid, l),
              t.text.view(), colorOf(r, t, depth));
    }
  }
}

void drawConsoleText(const SurfaceRecords& r, ColorDepth depth, const Layout& l, TerminalCanvas& canvas) {
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      const TextCell& cell = r.console->cells[row][column];
      if (cell.ch == ' ' || cell.ch == 0) continue;
      const char c = static_cast<char>(cell.ch);
      putText(canvas, column, rowOfPixel(row * TEXT_GLYPH_HEIGHT, TEXT_GLYPH_HEIGHT, *r.grid, l),
              std::string_view(&c, 1), textColor(terminalTextColor(cell.color & 15), depth));
    }
  }
}

// The terminal's cursor, hidden, stands where the player is: on the
// arrow's cell, so that a screen reader follows it; once the arrow is gone,
// after the game's last word.
void placeCursor(const SurfaceRecords& r, const Layout& l, TerminalCanvas& canvas) {
  const SurfaceGrid& g = *r.grid;
  if (g.has(g.pointerColumn, g.pointerRow)) {
    canvas.cursorColumn = l.left + g.pointerColumn * COLUMNS_PER_CELL;
    canvas.cursorRow = l.top + g.pointerRow;
    return;
  }
  canvas.cursorColumn = r.console->cursorColumn - 1;
  canvas.cursorRow = rowOfPixel((r.console->cursorRow - 1) * TEXT_GLYPH_HEIGHT, TEXT_GLYPH_HEIGHT, g, l);
}

}  // namespace

ColorDepth colorDepthOf(int colors, const char* term, const char* colorTerm) {
  if (colors >= 0 && colors < MIN_COLORS) return ColorDepth::NONE;
  if (colors >= DIRECT_COLORS) return ColorDepth::TRUE_COLOR;
  if (colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
    return ColorDepth::TRUE_COLOR;
  }
  if (colors >= 256 || (colors < 0 && term && std::strstr(term, "256color"))) return ColorDepth::TWO_FIFTY_SIX;
  return ColorDepth::SIXTEEN;
}

std::uint32_t terminalColorOf(std::uint32_t rgb, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::TRUE_COLOR:
      return trueColor(rgb);
    case ColorDepth::TWO_FIFTY_SIX:
      return nearest256(rgb);
    case ColorDepth::SIXTEEN:
    case ColorDepth::NONE:
      break;
  }
  return nearest16(rgb);
}

bool textBoardPixel(const SurfaceGrid& grid, int rows, int column, int row, int& x, int& y) {
  const Layout l = layoutOf(grid, rows);
  if (grid.columns == 0 || column < l.left) return false;
  const int gridColumn = (column - l.left) / COLUMNS_PER_CELL, gridRow = row - l.top;
  if (!grid.has(gridColumn, gridRow)) return false;
  x = grid.left + gridColumn * grid.cellWidth + grid.cellWidth / 2;
  y = grid.top + gridRow * grid.cellHeight + grid.cellHeight / 2;
  return true;
}

void drawSurfaceAsText(const SurfaceRecords& records, ColorDepth depth, TerminalCanvas& canvas) {
  for (auto& row : canvas.cells) {
    for (TerminalCell& cell : row) cell = TerminalCell{};
  }
  canvas.cursor = CursorShape::HIDDEN;
  const Layout l = layoutOf(*records.grid, canvas.rows);
  if (records.grid->columns > 0) drawGrid(*records.grid, depth, l, canvas);
  drawSurfaceTexts(records, depth, l, false, canvas);
  drawConsoleText(records, depth, l, canvas);
  drawSurfaceTexts(records, depth, l, true, canvas);
  placeCursor(records, l, canvas);
}

}  // namespace minas
