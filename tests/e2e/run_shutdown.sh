#!/usr/bin/env bash
# The ways a run of the real game can end, in a real window under Xvfb:
# the window closed as a window manager closes it (its close button,
# Alt+F4), SIGTERM, SIGINT and SIGHUP (a closed terminal), at the menu, during a game, at the reveal of
# a won game, while its recording waits for a lock another process holds,
# during a run-time error report and at the farewell; SIGQUIT
# and SIGPIPE during the report; the report with stderr a pipe nobody
# reads any more. After each: the exit code, MINAS.DAT, and no X error on
# stderr. Then many quick
# runs with keys pressed during and right after the farewell, each of
# which must end with exit code 0.
#
#   run_shutdown.sh MINAS CLOSE_WINDOW E2E_RESULTS [RUNS]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server can be started
# here, or the X tools are missing).
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 MINAS CLOSE_WINDOW E2E_RESULTS [RUNS]" >&2
  exit 2
fi
minas=$(realpath "$1")
close_window=$(realpath "$2")
results=$(realpath "$3")
runs=${4:-30}

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

require_tools Xvfb xdotool xwininfo import convert flock

begin_x_session minas-shutdown
start_xvfb 1280x1024 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"

# start [closed]: the game in a fresh directory, SIGINT, SIGTERM and
# SIGHUP as a terminal would give them (a background job of a script would
# ignore SIGINT). With "closed", stderr is a pipe whose reader has gone.
start() {
  rm -rf "$work/run"
  mkdir "$work/run"
  if [ "${1:-}" = closed ]; then
    rm -f "$work/pipe"
    mkfifo "$work/pipe"
    (exec true <"$work/pipe") &
    local reader=$!
    (cd "$work/run" && exec env --default-signal=INT,TERM,HUP "$minas" 2>"$work/pipe") >"$work/minas.log" &
    game_pid=$!
    wait "$reader"
  else
    (cd "$work/run" && exec env --default-signal=INT,TERM,HUP "$minas") >"$work/minas.log" 2>&1 &
    game_pid=$!
  fi
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
    fail "the window did not appear within $STATE_WAIT_S s"
  xdotool windowfocus "$wid"
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus)" = "$wid" ] && break
    sleep 0.05
  done
}

key() { xdotool key --delay 30 "$@"; }
MENU=5555FF BOARD=828282 WON=FF5555 FAREWELL=FFFF55  # colours only these screens show
WAITING=FFFF55  # the line that says a recording waits for the lock, after the won game

# finish NAME CODE RECORDS: waits for the end, then checks the exit code,
# the records in MINAS.DAT and stderr.
finish() {
  local name=$1 code=$2 records=$3 count
  await_game "$name"
  [ "$status" = "$code" ] || fail "$name: exit code $status, not $code"
  count=$( (cd "$work/run" && "$results") | wc -l) || fail "$name: MINAS.DAT cannot be read back"
  [ "$count" = "$records" ] || fail "$name: MINAS.DAT holds $count records, not $records"
  if grep -q 'X Error' "$work/minas.log"; then fail "$name: an X error"; fi
  echo "$name: exit code $status, $count records"
}

close_it() { "$close_window" "$wid"; }
term_it() { kill -TERM "$game_pid"; }
int_it() { kill -INT "$game_pid"; }
hup_it() { kill -HUP "$game_pid"; }

# The run-time error report: a window of its own, also named minas (which
# xdotool's search does not list: it has no WM_CLASS).
report_window() {
  local w
  for _ in $(seq 100); do
    for w in $(xwininfo -root -children | awk '$2 == "\"minas\":" { print $1 }'); do
      [ "$((w))" != "$((wid))" ] && { echo "$w"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# report_error [closed]: a game whose recording fails with run-time error
# 5 (a directory where it writes its new table), its report on the screen.
report_error() {
  start "$@"
  mkdir -p "$work/run/MINAS.TMP/in"
  key 4 Return
  sleep 0.2
  key Return
  report=$(report_window) || fail "no run-time error report appeared"
  if [ "${1:-}" != closed ]; then
    for _ in $(seq 50); do
      grep -q 'Runtime error' "$work/minas.log" && break
      sleep 0.1
    done
    grep -q 'Runtime error 5' "$work/minas.log" || fail "the report is not run-time error 5"
  fi
}

for ask in close_it term_it int_it hup_it; do
  case $ask in
    close_it) code=0 ;;
    term_it) code=$((128 + 15)) ;;
    int_it) code=$((128 + 2)) ;;
    hup_it) code=$((128 + 1)) ;;
  esac

  start
  shows menu $MENU
  $ask
  finish "menu, $ask" "$code" 1

  start
  key 4 Right Down
  shows "the board" $BOARD
  $ask
  finish "mid-game, $ask" "$code" 1

  # With no mines the first Enter wins; the close stands for the key that
  # leaves the reveal, so the game is recorded first.
  # The game lasts more than a second, so that the result has a time.
  start
  key 4
  shows "the board" $BOARD
  sleep 1.1
  key Return
  shows "the won reveal" $WON
  $ask
  finish "won reveal, $ask" "$code" 2

  start
  key 0
  shows "the farewell" $FAREWELL
  $ask
  finish "farewell, $ask" "$code" 1

  # The recording fails with run-time error 5, whatever comes while it is
  # reported.
  report_error
  if [ "$ask" = close_it ]; then "$close_window" "$report"; else $ask; fi
  finish "error report, $ask" 5 1
done

# Another process holds the results lock (a copy stopped in its
# recording): the won game waits for it with the window alive, and a close
# or a signal ends it within a second, with a word on stderr.
for ask in close_it term_it; do
  start
  flock -o "$work/run" sleep 30 &
  holder=$!
  key 4
  shows "the board" $BOARD
  key Return
  shows "the won reveal" $WON
  key Return
  # Drawn while the recording waits: the window is alive.
  shows "the line that says the recording waits" $WAITING
  kill -0 "$game_pid" 2>/dev/null || fail "held lock, $ask: the game ended while it waited"
  $ask
  code=0
  [ "$ask" = term_it ] && code=$((128 + 15))
  for _ in $(seq 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && { kill "$holder"; fail "held lock, $ask: still waiting a second after it"; }
  kill "$holder"
  wait "$holder" 2>/dev/null || true
  finish "held lock, $ask" "$code" 1
  grep -q 'could not be recorded' "$work/minas.log" || fail "held lock, $ask: nothing said on stderr"
done

# Signals that end a terminal's programs by default keep the error's code.
for sig in QUIT PIPE; do
  report_error
  kill -"$sig" "$game_pid"
  # SIGPIPE is ignored: the report stays until it is closed.
  if [ "$sig" = PIPE ]; then "$close_window" "$report"; fi
  finish "error report, SIG$sig" 5 1
done

# With nobody reading stderr, the report still shows and ends the game
# with its code.
report_error closed
"$close_window" "$report"
finish "error report, stderr a closed pipe" 5 1

# Many quick runs: keys all through the farewell and right after it,
# until the game has ended.
for i in $(seq "$runs"); do
  start
  key 0
  deadline=$((SECONDS + 15))
  while kill -0 "$game_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    xdotool key --delay 5 Return space a 2>/dev/null || true
  done
  finish "quick run $i" 0 1 >/dev/null
done
echo "$runs quick runs ended with exit code 0, no X error"
echo "PASSED: every way to end gave its exit code and kept what it should"
