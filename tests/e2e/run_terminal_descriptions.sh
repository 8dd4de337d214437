#!/usr/bin/env bash
# What the terminal's description (TERM) and the locale say decides what
# the game sends, in tmux (a server of its own, 80 x 24): TERM=dumb, which
# cannot put the cursor anywhere, plays in plain lines of text with no
# escape code (as --lector); vt100 plays without the alternate screen and the
# mouse; xterm-mono gets a board without colours, its arrow in reverse
# video; a C locale gets no UTF-8 (the accents folded, the box lines drawn
# by the terminal's line-drawing set). A larger terminal shows the screens
# in its middle; at 80 x 24 what is typed on row 25 is seen.
#
#   run_terminal_descriptions.sh MINAS TERMINAL_CAPTURE
#
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux is missing).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 MINAS TERMINAL_CAPTURE" >&2
  exit 2
fi
minas=$(realpath "$1")
capture=$(realpath "$2")
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=tmux_session.sh
source "$here/tmux_session.sh"

require_tools tmux
begin_tmux_session minas-descriptions

# start TERM [NAME=VALUE...]: the game in a fresh directory and tmux server.
start() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work/run"
  mkdir "$work/run"
  game_term=$1
  shift
  game_env="$*"
  start_game_in_tmux "$work/run" "${columns:-80}" "${rows:-24}" --terminal
}

# wait_for TEXT: until the pane shows TEXT.
wait_for() {
  for _ in $(seq 200); do
    tm capture-pane -p -t game | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  tm capture-pane -p -t game >&2
  fail "the pane never showed '$1'"
}

# sent_anew: what the game sends when it draws its screen anew (after a
# resize), as it sent it, into $work/sent.
sent_anew() {
  rm -f "$work/sent"
  tm pipe-pane -t game -O "cat >'$work/sent'"
  tm resize-window -t game -x 81 -y 24
  local size=-1
  for _ in $(seq 100); do
    sleep 0.1
    [ -s "$work/sent" ] && [ "$(stat -c %s "$work/sent")" = "$size" ] && break
    size=$(stat -c %s "$work/sent" 2>/dev/null || echo 0)
  done
  tm pipe-pane -t game
  [ -s "$work/sent" ] || fail "nothing was sent after a resize"
}

pane_flags() { tm display-message -p -t game 'alternate #{alternate_on} mouse #{mouse_any_flag}#{mouse_sgr_flag}'; }

leave() {
  tmux_keys 0
  await_game_in_tmux
  [ "$game_status" = 0 ] || fail "$1: exit code $game_status after option 0"
}

start dumb
wait_for "Pantalla de minas: menú principal"
rm -f "$work/sent"
tm pipe-pane -t game -O "cat >'$work/sent'"
tmux_text 3
tmux_keys Enter
wait_for "Pantalla de minas: ayuda"
tmux_keys Enter
wait_for "Número de minas: 0"
tm pipe-pane -t game
grep -qF "La flecha se mueve con los CURSORES." "$work/sent" || fail "TERM=dumb: the help was not written as lines"
grep -q $'\e' "$work/sent" && fail "TERM=dumb: escape codes in the plain lines"
tmux_text 0
tmux_keys Enter
wait_for "NO CARRIER"
# It ends by itself after the farewell, as the terminal does.
await_game_in_tmux
[ "$game_status" = 0 ] || fail "TERM=dumb: exit code $game_status after option 0"
echo "TERM=dumb: played in plain lines of text, with no escape code"

start vt100
wait_for MENU
[ "$(pane_flags)" = "alternate 0 mouse 00" ] || fail "vt100: the game took $(pane_flags)"
leave vt100
echo "vt100: played without the alternate screen and the mouse"

start xterm-mono
wait_for MENU
tmux_keys 4
wait_for Quedan
tmux_keys Right
sent_anew
# SGR parameters only 0 and 7: no colour of any kind.
grep -aoE $'\e\\[[0-9;]*m' "$work/sent" | grep -vqE $'^\e\\[(0|0;7)m$' &&
  fail "xterm-mono: colours sent: $(grep -aoE $'\e\\[[0-9;]*m' "$work/sent" | sort -u | cat -v | tr '\n' ' ')"
grep -qaF $'\e[0;7m' "$work/sent" || fail "xterm-mono: no cell in reverse video for the arrow"
tmux_keys Escape
wait_for BOUMMM
tmux_keys Enter
wait_for MENU
leave xterm-mono
echo "xterm-mono: a board without colours, the arrow in reverse video"

start xterm-256color LC_ALL=C
wait_for MENU
menu=$(tm capture-pane -p -t game)
grep -qF "Numero de minas" <<<"$menu" || fail "C locale: the accents are not folded: $menu"
sent_anew
LC_ALL=C grep -qaP '[\x80-\xff]' "$work/sent" && fail "C locale: bytes beyond ASCII were sent"
# tmux keeps such cells as the set's letters, drawn as lines on a client.
grep -qaF $'\e(0q\e(B' "$work/sent" || fail "C locale: the lines are not sent in the line-drawing set"
leave "C locale"
echo "C locale: ASCII and the line-drawing set, no UTF-8"

# 100 x 31: the 80 x 25 menu 10 columns and 3 rows in.
columns=100 rows=31 start xterm-256color
wait_for MENU
line=$(tm capture-pane -p -t game | sed -n 7p)
[[ "$line" == "$(printf '%39s')──────[ MENU ]"* ]] || fail "the menu is not centred: '$line'"
tmux_keys 4
wait_for Quedan
[ "$(tm capture-pane -p -t game | sed -n 4p | cut -c 11-20)" = "Quedan: 0 " ] || fail "the board is not centred"
tmux_keys Escape
wait_for BOUMMM
tmux_keys Enter
wait_for MENU
columns="" rows="" leave "100 x 31"
echo "100 x 31: the screens centred"

# The settings go on reading the count at the start of the next row: ten
# empty lines take it to row 25, which the view follows.
start xterm-256color
wait_for MENU
tmux_keys 1
wait_for Nombre:
tmux_text Pepe
tmux_keys Enter
for _ in $(seq 10); do tmux_keys Enter; done
tmux_text 123
for _ in $(seq 100); do
  [ "$(tm capture-pane -p -t game | sed -n 24p)" = 123 ] && break
  sleep 0.05
done
[ "$(tm capture-pane -p -t game | sed -n 24p)" = 123 ] || fail "the count typed on row 25 is not seen"
tmux_keys Enter
wait_for MENU
leave "row 25"
echo "80 x 24: the count typed on row 25 is seen"

echo "PASSED: the terminal's description and the locale decide what is sent"
