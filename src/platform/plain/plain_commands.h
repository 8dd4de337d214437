// What a line typed in the plain mode stands for. Where the game reads a
// line, the line is typed with its Enter; on another text screen its
// characters are keys, and an empty line is Enter. On the board it is
// commands: "a", "b", "i", "d" move the arrow up, down, left and right (as
// often as written: "ddd"), a row and a column ("5 12") take it there, "x"
// uncovers, "m" marks, "f", "c" and "v" read the row, the column and the
// neighbours, "t" the counter and the clock, "fin" gives the game up. A
// line with anything else there is no key but an answer that says what is
// wrong. Once the game on the board ended, any line is the key that leaves
// it. "?" on any screen asks for the whole screen again.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/keyboard.h"
#include "platform/screen/screen_narration.h"

namespace minas {

inline constexpr int PLAIN_KEYS_MAX = 160;

struct PlainKeys {
  KeyPress keys[PLAIN_KEYS_MAX];
  int count = 0;
  bool review = false;  // the line asks for the whole screen
  std::string answer;   // what to tell the player, a line; "" nothing
};

// The keys of `line` (UTF-8, without its line end) on the screen `words`
// tells.
PlainKeys plainKeys(std::string_view line, const ScreenWords& words);

// How the board's commands are written, for the player.
inline constexpr std::string_view PLAIN_BOARD_HELP =
    "Órdenes: a arriba, b abajo, i izquierda, d derecha, fila y columna (5 12) para ir, x destapa, m marca, "
    "f lee la fila, c la columna, v las vecinas, t tiempo y minas, ? el tablero entero, fin abandona.";
// How this mode is used, said once at its start: the game's own help
// speaks of keys that a line stands for here.
inline constexpr std::string_view PLAIN_MODE_HELP =
    "Modo lector: escriba cada orden en una línea y pulse Intro; una línea vacía es Intro, ? repite la "
    "pantalla. En el tablero, en lugar de flechas, Intro, Espacio y Escape: a, b, i, d, x, m y fin.";

}  // namespace minas
