#!/usr/bin/env bash
# Every way out of the game in a terminal gives the terminal back: its
# settings (stty -a) as before, the main screen again, the cursor shown,
# no mouse reports. The game runs with --terminal in tmux (a server of its
# own) and ends by option 0, Ctrl+C, SIGTERM, SIGHUP (the terminal closed)
# at the reveal of a won game, which is recorded first, a run-time error
# report, and SIGSEGV sent from outside; Ctrl+Z gives it back while the
# game is stopped and takes it again when it goes on. Option 0 leaves the
# farewell on the terminal's own screen and ends with no key pressed. Then
# a terminal of 80 x 22 shows the message asking for 80 x 23 and plays once
# it has 23 rows. Last, in a terminal that ignores the alternate screen,
# the other ways out leave none of the game's screen behind.
#
#   run_terminal_ways_out.sh MINAS E2E_RESULTS TERMINAL_CAPTURE
#
# Exit codes: 0 passed, 1 failed, 77 skipped (tmux is missing).
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 MINAS E2E_RESULTS TERMINAL_CAPTURE" >&2
  exit 2
fi
minas=$(realpath "$1")
results=$(realpath "$2")
capture=$(realpath "$3")
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=tmux_session.sh
source "$here/tmux_session.sh"

require_tools tmux pgrep
begin_tmux_session minas-ways-out

# start COLUMNS ROWS: the game in a fresh directory and a new tmux server.
start() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work/run"
  mkdir "$work/run"
  start_game_in_tmux "$work/run" "$1" "$2" --terminal
  game_pid=""
  local pane
  for _ in $(seq 200); do
    pane=$(tm display-message -p -t game '#{pane_pid}' 2>/dev/null) &&
      game_pid=$(pgrep -P "$pane" -x minas) && break
    sleep 0.05
  done
  [ -n "$game_pid" ] || fail "the game did not start"
}

# wait_for TEXT: until the pane shows TEXT.
wait_for() {
  for _ in $(seq 200); do
    capture_pane | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  capture_pane >&2
  fail "the pane never showed '$1'"
}

# leave: option 0; the game ends after the farewell by itself and leaves
# it on the terminal's own screen, in its colours.
leave() {
  tmux_keys 0
  await_game_in_tmux
  local pane
  # Its first rows may have gone up into the history of a pane of 23 rows.
  pane=$(tm capture-pane -p -e -S -30 -t game)
  grep -qF "NO CARRIER" <<<"$pane" || fail "the farewell is not left on the terminal's screen"
  # The credit in yellow (SGR 93) after its white label.
  grep -qF $'\e[93m' <<<"$pane" || fail "the farewell is left without its colours"
}

# finish WAY CODE RECORDS: the exit code, the records kept, and the
# terminal as it was.
finish() {
  local way=$1 code=$2 records=$3 count flags
  await_game_in_tmux
  [ "$game_status" = "$code" ] || fail "$way: exit code $game_status, not $code"
  count=$( (cd "$work/run" && "$results") | wc -l) || fail "$way: MINAS.DAT cannot be read back"
  [ "$count" = "$records" ] || fail "$way: MINAS.DAT holds $count records, not $records"
  expect_terminal_restored "$way"
  flags=$(tm display-message -p -t game \
    'alternate #{alternate_on} cursor #{cursor_flag} mouse #{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
  [ "$flags" = "alternate 0 cursor 1 mouse 0000" ] || fail "$way: the pane is left with $flags"
  if capture_pane | grep -qE 'MENU|Quedan'; then fail "$way: the game's screen stays on the terminal's"; fi
  echo "$way: exit code $game_status, $count records, the terminal given back"
}

start 80 24
wait_for MENU
leave
finish "option 0" 0 1

start 80 24
wait_for MENU
tmux_keys C-c
finish "Ctrl+C" 130 1

start 80 24
wait_for MENU
tmux_keys 4 Right Down
wait_for Quedan
kill -TERM "$game_pid"
finish "SIGTERM mid-game" 143 1

# With no mines the first Enter wins; the hang-up stands for the key that
# leaves the reveal, so the game is recorded first.
start 80 24
wait_for MENU
tmux_keys 4
wait_for Quedan
sleep 1.1
tmux_keys Enter
wait_for CONSEGUIDO
kill -HUP "$game_pid"
finish "SIGHUP at the won reveal" 129 2

# A directory where the recording writes its new table: run-time error 5,
# reported as text on the terminal's own screen.
start 80 24
wait_for MENU
mkdir -p "$work/run/MINAS.TMP/in"
tmux_keys 4
wait_for Quedan
tmux_keys Enter
wait_for CONSEGUIDO
tmux_keys Enter
finish "a run-time error" 5 1
grep -q 'Runtime error 5' "$work/minas.log" || fail "the report is not run-time error 5: $(cat "$work/minas.log")"

start 80 24
wait_for MENU
kill -SEGV "$game_pid"
finish "SIGSEGV from outside" 139 1

# Ctrl+Z in a shell with job control: while the game is stopped the main
# screen is back with its cursor; `fg` brings the game back, which draws
# its screen anew; at its end the settings are those from before.
tm kill-server 2>/dev/null || true
rm -rf "$work/run" "$work/status"
mkdir "$work/run"
tm -f "$work/tmux.conf" new-session -d -s game -x 80 -y 24 \
  "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM TERM=$tmux_term PS1='$ ' bash --norc --noprofile -i"
tmux_text "cd '$work/run' && stty -a >'$work/stty_before'"
tmux_keys Enter
# The game alone on its line: the shell's job, stopped and brought back.
tmux_text "'$minas' --terminal 2>'$work/minas.log'"
tmux_keys Enter
wait_for MENU
tmux_keys C-z
wait_for Stopped
[ "$(tm display-message -p -t game '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
  fail "Ctrl+Z: the game's screen or a hidden cursor stays while it is stopped"
tmux_text "fg; echo \$? >'$work/status.new'; stty -a >'$work/stty_after'; mv '$work/status.new' '$work/status'"
tmux_keys Enter
wait_for MENU
leave
finish "Ctrl+Z, then fg" 0 1

# Too small: the message, then the menu once the terminal has 23 rows.
start 80 22
wait_for "al menos 80 x 23"
tm resize-window -t game -x 80 -y 23
wait_for MENU
leave
finish "80 x 22, then 80 x 23" 0 1

# A terminal that ignores the alternate screen, as GNU screen does unless
# told otherwise (tmux told so here): every way out but option 0 clears
# what the game drew; option 0 leaves the farewell.
printf 'set -g alternate-screen off\n' >>"$work/tmux.conf"
start 80 24
wait_for MENU
tmux_keys C-c
finish "Ctrl+C, no alternate screen" 130 1

start 80 24
wait_for MENU
tmux_keys 4 Right Down
wait_for Quedan
kill -TERM "$game_pid"
finish "SIGTERM mid-game, no alternate screen" 143 1

start 80 24
wait_for MENU
leave
finish "option 0, no alternate screen" 0 1

echo "PASSED: every way out gives the terminal back"
