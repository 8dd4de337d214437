#include "graphics/pointer.h"

#include "graphics/board_palette.h"
#include "graphics/cell_drawing.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"

namespace minas {

// Only reached for a character other than "0", "3" and ".": the call is not
// a constant expression, so the compilation stops there.
void arrowCharacterOutsidePicture();

namespace {

struct ArrowPixel {
  std::int8_t dx, dy;  // from the top-left pixel of the pointer's cell
  std::uint8_t color;
};

constexpr int ARROW_PIXEL_COUNT = 117;
constexpr int ARROW_FIRST_DX = 6;
constexpr int ARROW_FIRST_DY = 9;
constexpr int ARROW_WIDTH = 12;
constexpr int ARROW_HEIGHT = 20;

// "0" outline, "3" fill, "." untouched; rows from dy 9 down, columns from dx 6 on.
template <std::size_t... Lengths>
consteval auto arrowFromRows(const char (&... rows)[Lengths]) {
  static_assert(sizeof...(Lengths) == ARROW_HEIGHT, "the arrow has 20 rows");
  static_assert(((Lengths == ARROW_WIDTH + 1) && ...), "every arrow row has 12 characters");
  struct Pixels {
    ArrowPixel pixels[ARROW_PIXEL_COUNT] = {};
    int count = 0;
  } arrow;
  int dy = ARROW_FIRST_DY;
  const auto addRow = [&](const char* row) {
    for (int i = 0; i < ARROW_WIDTH; ++i) {
      if (row[i] == '.') continue;
      if (row[i] != '0' && row[i] != '3') arrowCharacterOutsidePicture();
      // One pixel too many also stops the compilation: the write is out of bounds.
      arrow.pixels[arrow.count++] = ArrowPixel{static_cast<std::int8_t>(ARROW_FIRST_DX + i),
                                               static_cast<std::int8_t>(dy), static_cast<std::uint8_t>(row[i] - '0')};
    }
    ++dy;
  };
  (addRow(rows), ...);
  return arrow;
}

// clang-format off
constexpr auto ARROW_PICTURE = arrowFromRows(
    "0...........",
    "00..........",
    "030.........",
    "0330........",
    "03330.......",
    "033330......",
    "0333330.....",
    "03333330....",
    "033333330...",
    "0333333330..",
    "03333333330.",
    "033333000000",
    "0330330.....",
    "030.0330....",
    "00..0330....",
    "0....0330...",
    ".....0330...",
    "......0330..",
    "......0330..",
    ".......00...");
// clang-format on
static_assert(ARROW_PICTURE.count == ARROW_PIXEL_COUNT, "the arrow has 117 pixels");

// Painted black when the pointer's cell has no right neighbour or no row
// below: they cover whatever of the arrow lies outside the board.
struct Strip {
  int dx, dy, width, height;
};
constexpr Strip RIGHT_STRIP{16, 15, 6, 14};
constexpr Strip LOWER_STRIP{4, 16, 16, 15};

void paintStrip(const Strip& strip, std::uint8_t x, std::uint8_t y) {
  for (int i = 0; i < strip.width; ++i) {
    for (int j = 0; j < strip.height; ++j) putPixel(cellLeft(x) + strip.dx + i, cellTop(y) + strip.dy + j, COLOR_BLACK);
  }
}

}  // namespace

void drawArrow(std::uint8_t x, std::uint8_t y) {
  for (const ArrowPixel& p : ARROW_PICTURE.pixels) putPixel(cellLeft(x) + p.dx, cellTop(y) + p.dy, p.color);
  setGridPointer(x - 1, y - 1);
}

void drawPointer(const Minefield& field, bool gameWon, std::uint8_t x, std::uint8_t y, bool show) {
  if (show) {
    drawCellUnderPointer(field, x, y);
    drawArrow(x, y);
    return;
  }
  setGridPointer(-1, -1);
  // The picture under the arrow is rebuilt from the minefield, never saved.
  const bool hasRight = x < BOARD_COLUMNS;
  const bool hasBelow = y < BOARD_ROWS;
  drawCell(field, gameWon, x, y);
  if (hasRight) {
    drawCell(field, gameWon, x + 1, y);
  } else {
    paintStrip(RIGHT_STRIP, x, y);
  }
  if (hasBelow) {
    drawCell(field, gameWon, x, y + 1);
  } else {
    paintStrip(LOWER_STRIP, x, y);
  }
  if (hasRight && hasBelow) drawCell(field, gameWon, x + 1, y + 1);
}

}  // namespace minas
