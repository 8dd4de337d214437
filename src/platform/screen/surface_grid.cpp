/*
 * Keeps the tags, styles and pointer of a cell grid and marks the cells whose look changes. A new
 * layout, a new style or a clearing marks the whole grid, since many cells may be affected; a tag
 * or pointer change marks single cells.
 */
#include "platform/screen/surface_grid.h"

namespace minas {

namespace {

void markCell(SurfaceGrid& g, int column, int row) {
  // The check lets callers pass the -1 of an absent pointer, which marks nothing.
  if (g.has(column, row)) markRect(g.dirty, DirtyRect{column, row, column + 1, row + 1}, 1);
}

}  // namespace

void defineSurfaceGrid(SurfaceGrid& g, int left, int top, int cellWidth, int cellHeight, int columns, int rows) {
  g.left = left;
  g.top = top;
  g.cellWidth = cellWidth;
  g.cellHeight = cellHeight;
  g.columns = columns < GRID_MAX_COLUMNS ? columns : GRID_MAX_COLUMNS;
  g.rows = rows < GRID_MAX_ROWS ? rows : GRID_MAX_ROWS;
  markWhole(g.dirty);
}

void defineGridStyle(SurfaceGrid& g, int tag, const GridStyle& style) {
  if (tag < 0 || tag >= GRID_TAGS) return;
  g.styles[tag] = style;
  markWhole(g.dirty);
}

// Words change no cell's look, so nothing is marked, unlike with a style.
void defineGridWords(SurfaceGrid& g, int tag, const GridWords& words) {
  if (tag >= 0 && tag < GRID_TAGS) g.words[tag] = words;
}

void setGridTag(SurfaceGrid& g, int column, int row, int tag) {
  if (!g.has(column, row) || tag < 0 || tag >= GRID_TAGS || g.tags[row][column] == tag) return;
  g.tags[row][column] = static_cast<std::uint8_t>(tag);
  markCell(g, column, row);
}

void setGridPointer(SurfaceGrid& g, int column, int row) {
  if (g.pointerAt(column, row)) return;
  // The old cell is marked before the pointer moves, or it would keep its pointed look on the
  // display.
  markCell(g, g.pointerColumn, g.pointerRow);
  // A cell outside the grid becomes (-1, -1), so both coordinates are valid or neither is.
  g.pointerColumn = g.has(column, row) ? column : -1;
  g.pointerRow = g.has(column, row) ? row : -1;
  markCell(g, g.pointerColumn, g.pointerRow);
  if (g.pointerColumn >= 0) {
    g.lastPointerColumn = g.pointerColumn;
    g.lastPointerRow = g.pointerRow;
  }
}

// Layout, styles and words stay registered; the remembered last pointer cell is forgotten too.
void clearGridTags(SurfaceGrid& g) {
  for (auto& row : g.tags) {
    for (std::uint8_t& tag : row) tag = GRID_NOTHING;
  }
  g.pointerColumn = g.pointerRow = g.lastPointerColumn = g.lastPointerRow = -1;
  markWhole(g.dirty);
}

}  // namespace minas
