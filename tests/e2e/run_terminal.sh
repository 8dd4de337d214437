#!/usr/bin/env bash
# The end-to-end steps played in a terminal: the real game with --terminal
# in tmux (a server of its own, one pane of 80 x 24, no status line), keys
# through send-keys, the mouse as the SGR reports a terminal sends. At
# every screen tmux's capture of the pane (characters, colours, cursor)
# must equal what the headless run of the same steps says a terminal shows
# (e2e_reference with MINAS_E2E_TEXT): every text screen cell for cell and
# colour for colour, the board as the text board of the game's own record
# of it. Afterwards MINAS.DAT must hold what the window's run leaves, and
# the terminal's settings (stty -a) must be those from before the game.
#
#   run_terminal.sh MINAS E2E_REFERENCE E2E_RESULTS TERMINAL_CAPTURE OUTPUT_DIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux is missing).
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 MINAS E2E_REFERENCE E2E_RESULTS TERMINAL_CAPTURE OUTPUT_DIR" >&2
  exit 2
fi
minas=$(realpath "$1")
reference=$(realpath "$2")
results=$(realpath "$3")
capture=$(realpath "$4")
out=$5
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=steps_run.sh
source "$here/steps_run.sh"
# shellcheck source=tmux_session.sh
source "$here/tmux_session.sh"

require_tools tmux
begin_tmux_session minas-terminal
rm -rf "$out"
mkdir -p "$out/terminal" "$out/reference"
out=$(realpath "$out")

mkdir "$work/run"
start_game_in_tmux "$work/run" 80 24 --terminal

# shot NAME: waits until the pane shows a screen other than the last one
# taken that stays the same over two captures in a row, and keeps its dump.
pane_to() { capture_pane >"$1"; }
shot() {
  local name=$1
  await_new_settled "$name" txt pane_to
  cp "$work/current.txt" "$out/terminal/$name.txt"
  echo "capture: $name"
}

# The X names of the steps as tmux's.
key() {
  local names=() k
  for k in "$@"; do
    case "$k" in
      Return) names+=(Enter) ;;
      space) names+=(Space) ;;
      *) names+=("$k") ;;
    esac
  done
  tmux_keys "${names[@]}"
}

# report BYTES: a mouse report as the terminal sends it, taken when the
# game has read it: when the bytes the game has read (/proc's rchar) have
# grown by its length. Any reading of files that it leads to only comes
# after.
report() {
  local before
  before=$(sed -n 's/^rchar: //p' "/proc/$game_pid/io")
  tmux_bytes "$1"
  for _ in $(seq 500); do
    [ $(($(sed -n 's/^rchar: //p' "/proc/$game_pid/io") - before)) -ge ${#1} ] && return
    sleep 0.01
  done
  fail "the game did not read a mouse report within 5 s"
}

# move X Y [HEIGHT]: the mouse to the terminal cell that shows pixel (X, Y)
# of the 640 x HEIGHT picture: a text cell of 8 x 16 pixels, or on the
# board the two columns of the text board's cell (from column 6, row 2).
mouse_column=1
mouse_row=1
move() {
  local x=$1 y=$2 height=${3:-480}
  if [ "$height" = 400 ]; then
    mouse_column=$((x / 8 + 1))
    mouse_row=$((y / 16 + 1))
  elif [ "$x" -ge 39 ] && [ "$x" -lt 599 ] && [ "$y" -ge 55 ] && [ "$y" -lt 407 ]; then
    mouse_column=$((6 + 2 * ((x - 39) / 16)))
    mouse_row=$((2 + (y - 55) / 16))
  else
    mouse_column=$((x / 8 + 1))
    if [ "$y" -lt 55 ]; then mouse_row=1; else mouse_row=24; fi
  fi
  report $'\e'"[<35;${mouse_column};${mouse_row}M"
}
click() {
  local button=0
  [ "$1" = 3 ] && button=2
  report $'\e'"[<${button};${mouse_column};${mouse_row}M"$'\e'"[<${button};${mouse_column};${mouse_row}m"
}

type_text() { tmux_text "$1"; }

# The game has asked the terminal what it has and drawn its menu.
for _ in $(seq 200); do
  capture_pane | grep -q MENU && break
  sleep 0.05
done
# The pane's shell runs the game as its one child.
game_pid=$(ps -o pid= --ppid "$(tm display-message -p -t game '#{pane_pid}')" | tr -d ' ')
[ -r "/proc/$game_pid/io" ] || fail "the game's process is not found (pid '$game_pid')"

steps=$(realpath "$here/e2e_steps.txt")
# "Álvaro Núñez" as the game keeps it (see run_e2e.sh).
alvaro="416c7661726f204ea3a4657a$(printf '20%.0s' $(seq 3))"
play_steps "$steps"

await_game_in_tmux
[ "$game_status" = 0 ] || fail "the game ended with exit code $game_status, not 0"
echo "exit code 0"
expect_terminal_restored "option 0"

check_results_file "$work/run" "$results" "$alvaro"
echo "the games took ${game_seconds[*]} s"

mkdir "$work/ref"
(cd "$work/ref" && MINAS_E2E_TEXT=1 TERM=$tmux_term "$reference" "$steps" "$out/reference" "${game_seconds[@]}") ||
  fail "e2e_reference failed"

same() {
  local name=$1 ref
  shift
  for ref in "$@"; do
    if cmp -s "$out/terminal/$name.txt" "$out/reference/$ref.txt"; then
      echo "same: $name = $ref"
      return 0
    fi
  done
  diff "$out/reference/$1.txt" "$out/terminal/$name.txt" >&2 || true
  fail "the terminal's $name differs from the headless screen $1 (see $out)"
}

compare_shots same
echo "PASSED: every screen in the terminal equals its headless screen"
