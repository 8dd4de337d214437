#!/usr/bin/env bash
# The terminal read by a real console reader: fenrir, in its own terminal
# emulation (its PTY screen driver, which runs the game and takes the keys
# from its own terminal, a tmux pane here), speaking through
# speech-dispatcher into a log (speech_session.sh). No virtual console is
# needed, as root or not.
#  - With --lector: a player who only hears what fenrir says
#    (lector_by_ear.mjs) types lines and wins a whole game; no tick of the
#    clock is ever said on its own.
#  - The terminal game without --lector, started afresh and then where that
#    game was won: the first thing fenrir says of it is the line that names
#    --lector, and no reply or escape code of the terminal's capability
#    probe is ever said. What fenrir then says of the board (a move, an
#    uncover, the clock) is kept in OUTPUT_DIR.
#
#   run_console_reader.sh MINAS OUTPUT_DIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 MINAS OUTPUT_DIR" >&2
  exit 2
fi
minas=$(realpath "$1")
here="$(cd "$(dirname "$0")" && pwd)"
out=$(realpath -m "$2")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=speech_session.sh
source "$here/speech_session.sh"
# shellcheck source=tmux_session.sh
source "$here/tmux_session.sh"

require_tools tmux fenrir node
# fenrir's own interpreter, whatever python3 comes first on PATH.
fenrir_python=$(head -n 1 "$(command -v fenrir)" | sed 's/^#! *//')
$fenrir_python -c 'import pyte, speechd' 2>/dev/null ||
  skip "fenrir's terminal emulation or speech-dispatcher client is missing (python3-pyte, python3-speechd)"

begin_tmux_session minas-fenrir
trap 'end_speech_session; end_tmux_session' EXIT
rm -rf "$out"
mkdir -p "$out"
start_speech_session
unset DISPLAY WAYLAND_DISPLAY

# start_fenrir DIR ARGUMENT...: fenrir in a fresh pane of 80 x 25, running
# the game in $work/DIR (made when missing); the log of what was said
# starts empty.
start_fenrir() {
  local dir=$work/$1
  shift
  tm kill-server 2>/dev/null || true
  rm -f "$work/fenrir.status"
  mkdir -p "$dir"
  : >"$spoken"
  # The game's terminal is fenrir's, not the tmux pane around it.
  printf 'cd %q && exec env -u TMUX -u TMUX_PANE %q %s 2>%q\n' "$dir" "$minas" "$*" "$work/minas.log" >"$work/game.sh"
  # Its own settings' defaults, but a PTY screen and keyboard, no sound, no
  # remote control socket and its debug file kept with the test's.
  local options="screen#driver=ptyDriver;keyboard#driver=ptyDriver;keyboard#keyboardLayout=pty"
  options+=";speech#driver=speechdDriver;speech#module=logger;speech#language=es;sound#enabled=False"
  options+=";remote#enabled=False;general#autoSpellCheck=False;general#debugLevel=1"
  options+=";general#debugFile=$work/fenrir.debug;general#shell=sh $work/game.sh"
  tm -f "$work/tmux.conf" new-session -d -s game -x 80 -y 25 \
    "fenrir -o '$options' 2>'$work/fenrir.err'; echo \$? >'$work/fenrir.status'; exec sleep 600"
}

# said: what was said, one utterance a line, after fenrir's own start.
said() { sed -n '/ Start Fenrir$/,$p' "$spoken" | tail -n +2 | cut -d' ' -f2-; }

# await_said PATTERN WHAT: until an utterance matches PATTERN (grep -E).
await_said() {
  local deadline=$((SECONDS + STATE_WAIT_S))
  until said | grep -qE "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || {
      echo "--- fenrir said:" >&2
      said >&2
      tail -n 5 "$work/fenrir.err" "$work/fenrir.debug" >&2 2>/dev/null || true
      fail "$2 within $STATE_WAIT_S s"
    }
    sleep 0.05
  done
}

# --- With --lector: a game won by ear.
start_fenrir lector --lector
status=0
node "$here/lector_by_ear.mjs" "$spoken" "$tmux_socket" "$out" || status=$?
if [ $status -ne 0 ]; then
  echo "--- the last of what fenrir said:" >&2
  said | tail -n 10 >&2
  fail "the game was not won by ear with fenrir"
fi

# --- The terminal game, as a player starts it: the pointer line first,
# the first time and then where the game was won (MINAS.DAT has a best
# time), when the menu follows the line at once.
probe_said=$'\x1b|\\^\\[|Gi.?31|AAAA|[0-9];[0-9]+[cty]|\\?[0-9]+[;$]'
for start in first second third; do
  if [ $start = first ]; then start_fenrir terminal; else start_fenrir lector; fi
  await_said 'Número de minas' "fenrir did not read the menu ($start start)"
  said >"$out/terminal_start_$start.txt"
  first=$(said | head -n 1)
  [[ "$first" == "minas "*"lector"* ]] ||
    fail "the first thing fenrir said ($start start) was not the line naming --lector: \"$first\""
  # A reply of the terminal's (CSI ... c, t, y, u) or an escape code said
  # as text: fenrir reads what the screen shows.
  if said | grep -qE "$probe_said"; then
    fail "the capability probe was said ($start start): $(said | grep -E "$probe_said" | head -n 1)"
  fi
done

# What fenrir says of a game with ten mines (kept with the times it was
# said, not judged: a move, an uncover and the clock are the screen's, and
# --lector is the way to play by ear).
await_shown() {
  local deadline=$((SECONDS + STATE_WAIT_S))
  until tm capture-pane -p -t game | grep -qF "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the terminal did not show \"$1\" within $STATE_WAIT_S s"
    sleep 0.05
  done
}
tmux_text 1
await_shown 'Nombre:'
tmux_text Oido
tmux_keys Enter
tmux_text 10
tmux_keys Enter
await_shown 'Número de minas: 10'
# until_said_out: until the last utterance has been said to its end (a
# key typed sooner makes fenrir drop what it had still to say).
until_said_out() {
  local deadline=$((SECONDS + STATE_WAIT_S))
  until awk -v now="$(date +%s.%N)" -v ms="$SPEECH_MS_PER_CHARACTER" \
    'END { exit !(NR == 0 || now > $1 + (length($0) - length($1)) * ms / 1000 + 0.2) }' "$spoken"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "fenrir went on speaking for $STATE_WAIT_S s"
    sleep 0.05
  done
}
until_said_out
lines=$(wc -l <"$spoken")
tmux_text 4
await_shown 'Quedan: 10'
until_said_out
sleep 2.5
for key in Right Enter; do
  said_before=$(wc -l <"$spoken")
  tmux_keys "$key"
  deadline=$((SECONDS + STATE_WAIT_S))
  until [ "$(wc -l <"$spoken")" -gt "$said_before" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "fenrir said nothing of $key on the board within $STATE_WAIT_S s"
    sleep 0.05
  done
  until_said_out
done
tail -n +"$((lines + 1))" "$spoken" | awk -v t0="$(tail -n +"$((lines + 1))" "$spoken" | head -n 1 | cut -d' ' -f1)" \
  '{ at = $1; $1 = ""; printf "%+6.2f s:%s\n", at - t0, $0 }' >"$out/terminal_board.txt"
echo "fenrir in the terminal game: 4, 2.5 s of the clock, Right, Enter:"
cut -c1-160 "$out/terminal_board.txt"

echo "run_console_reader: passed"
