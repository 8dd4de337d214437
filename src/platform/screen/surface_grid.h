// What stands on the cells of a grid that the upper layers draw on the
// surface, told by them as they draw: a tag for each cell, a style they
// registered for each tag, and the cell the pointer is on. A display that
// cannot show the surface's pixels (a terminal without graphics) shows the
// grid as text from this; the platform knows nothing of what a tag means.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/dirty_regions.h"

namespace minas {

inline constexpr int GRID_MAX_COLUMNS = 40;
inline constexpr int GRID_MAX_ROWS = 24;
inline constexpr int GRID_TAGS = 32;
// A cell on which nothing was drawn since the surface opened.
inline constexpr int GRID_NOTHING = 0;

// How a tag shows as text: two CP437 characters in 0xRRGGBB colours, and
// how it shows with the pointer on it.
struct GridLook {
  char text[2] = {' ', ' '};
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
};
struct GridStyle {
  GridLook plain;
  GridLook pointed;
};

// What a tag means in words (UTF-8, a literal), for those who hear or
// read the screen rather than see it, one ASCII character that stands for
// it in a row of cells, and how a run of such cells reads after its count
// ("cubiertas": "3 cubiertas"; "": "vacía 3 veces").
struct GridWords {
  char symbol = '?';
  std::string_view words;
  std::string_view many;
};

struct SurfaceGrid {
  // Where the grid lies on the surface, in pixels; no grid while columns is 0.
  int left = 0, top = 0, cellWidth = 0, cellHeight = 0;
  int columns = 0, rows = 0;
  std::uint8_t tags[GRID_MAX_ROWS][GRID_MAX_COLUMNS] = {};
  GridStyle styles[GRID_TAGS] = {};
  GridWords words[GRID_TAGS] = {};
  int pointerColumn = -1, pointerRow = -1;          // -1: no pointer
  int lastPointerColumn = -1, lastPointerRow = -1;  // where it was last, gone or not
  // Cells (0-based column and row) changed since the last present.
  DirtyRegions dirty;

  bool has(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
  bool pointerAt(int column, int row) const { return column == pointerColumn && row == pointerRow; }
};

// A grid beyond GRID_MAX_COLUMNS x GRID_MAX_ROWS is cut to them; the board
// checks when it is compiled that it fits.
void defineSurfaceGrid(SurfaceGrid& g, int left, int top, int cellWidth, int cellHeight, int columns, int rows);
void defineGridStyle(SurfaceGrid& g, int tag, const GridStyle& style);
void defineGridWords(SurfaceGrid& g, int tag, const GridWords& words);
// Cells outside the grid and tags beyond GRID_TAGS are ignored.
void setGridTag(SurfaceGrid& g, int column, int row, int tag);
// (-1, -1): the pointer shows on no cell.
void setGridPointer(SurfaceGrid& g, int column, int row);
// Every cell GRID_NOTHING and no pointer: the surface was cleared.
void clearGridTags(SurfaceGrid& g);

}  // namespace minas
