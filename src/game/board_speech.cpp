/*
 * Puts into words what a command changed, by comparing the game state with a copy taken earlier.
 * The order is boardBefore, then the command itself, then sayCommand; sayBoardStart and sayOutcome
 * cover the two ends of a game. Spoken text goes to sayWords; standWords gets the text that stays
 * afterwards, which a reading asked for by letter leaves as it was.
 */
#include "game/board_speech.h"

#include "game/board_reading.h"
#include "platform/input/keyboard.h"
#include "platform/screen/spoken_words.h"

namespace minas {

namespace {

constexpr std::string_view NEXT_KEY = "Pulse una tecla para volver al menú.";

bool cursorKey(std::uint8_t scan) {
  return scan == SCAN_UP || scan == SCAN_DOWN || scan == SCAN_LEFT || scan == SCAN_RIGHT;
}

// The counter and the arrow's cell: what stands between commands.
void standBoard(const GameState& g) {
  BoardWords w;
  appendCounterWords(w, g.minesLeft);
  w.append("\n");
  appendCellWords(w, g.pointerX, g.pointerY);
  standWords(w.view());
}

bool readBoard(std::uint8_t key, const GameState& g, BoardWords& w) {
  // Setting bit 0x20 makes capitals match too: 'F' (0x46) becomes 'f' (0x66).
  switch (key | 0x20) {
    case READ_ROW_KEY:
      appendRowReading(w, g.pointerY);
      return true;
    case READ_COLUMN_KEY:
      appendColumnReading(w, g.pointerX);
      return true;
    case READ_NEIGHBOURS_KEY:
      appendNeighboursReading(w, g.pointerX, g.pointerY);
      return true;
    case READ_CLOCK_KEY:
      appendCounterWords(w, g.minesLeft);
      w.append("\n");
      appendClockWords(w, g.shownSeconds);
      return true;
    default:
      return false;
  }
}

// Why Enter or Space did nothing, or "" when it did something.
std::string_view refusal(const BoardBefore& before, const GameState& g, std::uint8_t key) {
  if (key == KEY_ENTER && before.marked) return "marcada, no se abre";
  if (key == KEY_ENTER && before.open) return "ya está abierta";
  // Setting or removing a mark changes minesLeft, so an equal count means Space did nothing.
  if (key == KEY_SPACE && g.minesLeft == before.state.minesLeft) return "abierta, no se marca";
  return "";
}

}  // namespace

BoardBefore boardBefore(const Minefield& field, const GameState& g, const BoardCommand& command) {
  // Call this before the command is carried out, with a cell on the board: the 0 that BoardCommand
  // starts with would index outside the grids. The state is copied, so later changes to g do not
  // reach it.
  return BoardBefore{g, cellOf(field.marked, command.x, command.y) != 0,
                     cellOf(field.uncovered, command.x, command.y) != 0};
}

void sayBoardStart(const GameState& g) {
  BoardWords w;
  appendCounterWords(w, g.minesLeft);
  w.append("\n");
  appendCellWords(w, g.pointerX, g.pointerY);
  sayWords(w.view(), SpeechKind::SCREEN);
  standWords(w.view());
}

void sayCommand(const BoardBefore& before, const GameState& g, const BoardCommand& command) {
  if (g.gameOver) return;
  BoardWords w;
  // An extended key's second code may equal a letter's value, so only plain keys are tried as
  // readings.
  if (!command.extended && readBoard(command.key, g, w)) {
    sayWords(w.view(), SpeechKind::READING);
    return;
  }
  const bool moved = g.pointerX != before.state.pointerX || g.pointerY != before.state.pointerY;
  const bool acts = !command.extended || command.key == KEY_ENTER || command.key == KEY_SPACE;
  bool did = false;  // more than a move: a later move does not drop it
  if (command.extended && cursorKey(command.key) && !moved) {
    w.append("borde, fila ");
    w.appendNumber(g.pointerY);
    w.append(", columna ");
    w.appendNumber(g.pointerX);
  } else if (acts && (command.key == KEY_ENTER || command.key == KEY_SPACE)) {
    did = true;
    const std::string_view refused = refusal(before, g, command.key);
    // A spread from 770 covered cells to 758 gives 12; a single opened cell is left to its own
    // words below.
    const int opened = before.state.coveredCount - g.coveredCount;
    if (refused.empty() && opened > 1) {
      w.append("se abren ");
      w.appendNumber(opened);
      w.append(" casillas\n");
    }
    // A key refused on the pointer's own cell gives the reason alone; after a click elsewhere the
    // new cell is named first.
    if (refused.empty() || moved) appendCellWords(w, g.pointerX, g.pointerY);
    if (!refused.empty()) {
      if (moved) w.append("\n");
      w.append(refused);
    }
    if (g.minesLeft != before.state.minesLeft) {
      w.append("\n");
      appendCounterWords(w, g.minesLeft);
    }
  } else if (moved) {
    appendCellWords(w, g.pointerX, g.pointerY);
  }
  sayWords(w.view(), SpeechKind::MOVE, did);
  standBoard(g);
}

void sayOutcome(std::string_view outcomeCp437, const GameState& g) {
  BoardWords w;
  // The outcome is passed as CP437 text, unlike the literals here, so it goes through the
  // converting append.
  w.appendCp437(outcomeCp437);
  w.append("\n");
  appendCellWords(w, g.pointerX, g.pointerY);
  w.append("\n");
  appendCounterWords(w, g.minesLeft);
  w.append("\n");
  appendClockWords(w, g.shownSeconds);
  w.append("\n");
  w.append(NEXT_KEY);
  sayWords(w.view(), SpeechKind::OUTCOME);
  standWords(w.view());
}

}  // namespace minas
