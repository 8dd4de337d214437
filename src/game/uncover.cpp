#include "game/uncover.h"

namespace minas {

namespace {

// What stays the same through one spread, passed down as one reference: a
// spread over an empty board nests 770 calls, so each frame is kept to the
// coordinates and this.
struct Spread {
  Minefield& field;
  std::uint16_t mineCount;
  bool& gameOver;
  std::int16_t& coveredCount;
  ShowUncoveredCell show;
};

void uncoverFrom(const Spread& s, std::uint8_t x, std::uint8_t y) {
  if (x < 1 || x > BOARD_COLUMNS || y < 1 || y > BOARD_ROWS) return;
  std::uint8_t& uncovered = cellOf(s.field.uncovered, x, y);
  if (uncovered != 0) return;
  uncovered = 1;
  const std::uint8_t content = cellOf(s.field.content, x, y);
  if (content == MINE) {
    // The loss: the count stays above the mine count, which is how the
    // caller tells it from a win.
    s.gameOver = true;
    s.show.show(s.show.context, s.field, x, y);
    return;
  }
  s.show.show(s.show.context, s.field, x, y);
  --s.coveredCount;
  if (s.coveredCount == static_cast<std::int32_t>(s.mineCount)) s.gameOver = true;
  if (content != 0) return;
  // Only a cell without neighbouring mines spreads, so the spread never
  // reaches a mine. It goes on after a win; what remains is already open.
  uncoverFrom(s, x - 1, y);
  uncoverFrom(s, x + 1, y);
  uncoverFrom(s, x, y - 1);
  uncoverFrom(s, x, y + 1);
}

}  // namespace

void uncoverCell(Minefield& field, std::uint16_t mineCount, std::uint8_t x, std::uint8_t y, bool& gameOver,
                 std::int16_t& coveredCount, ShowUncoveredCell show) {
  uncoverFrom(Spread{field, mineCount, gameOver, coveredCount, show}, x, y);
}

}  // namespace minas
