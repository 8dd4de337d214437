#!/usr/bin/env bash
# The window's voice, heard as a player hears it: the real game in a window
# under Xvfb speaks through speech-dispatcher into a log (speech_session.sh),
# and a player who only hears (by_ear.mjs) presses real X keys and wins a
# game from what was said. Then: the window speaks without --voz when the
# session says a screen reader runs (org.a11y.Status ScreenReaderEnabled),
# stays silent when none does, and plays on, after one line on stderr, when
# speech-dispatcher cannot be reached.
#
#   run_voice_window.sh MINAS OUTPUT_DIR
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

require_tools dbus-send
begin_listening minas-voice "$out"

# start_game ARGUMENT...: the game in a fresh directory, its window focused.
start_game() {
  rm -rf "$work/run"
  mkdir "$work/run"
  (cd "$work/run" && exec "$minas" "$@" 2>"$work/minas.log") &
  game_pid=$!
  local wid
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) || {
    kill -0 "$game_pid" 2>/dev/null && alive="still runs" || alive="has ended"
    xwininfo -root -tree >&2 2>/dev/null || true
    sed 's/^/minas: /' "$work/minas.log" >&2 || true
    fail "no window of the game ($*) within 30 s; the game $alive; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' ',')"
  }
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# said_since LINES: what was said after the first LINES lines of the log.
said_since() { tail -n +"$(($1 + 1))" "$spoken" | cut -d' ' -f2-; }

# await_said LINES TEXT: waits up to 20 s until TEXT is said after LINES.
await_said() {
  local _
  for _ in $(seq 400); do
    said_since "$1" | grep -qF "$2" && return 0
    sleep 0.05
  done
  return 1
}

# --- With --voz: a whole game won by ear.
start_game --window --voz
status=0
node "$here/by_ear.mjs" window "$spoken" "$out" || status=$?
if [ $status -ne 0 ]; then
  echo "--- the last of what was said:" >&2
  tail -n 15 "$spoken" >&2
  fail "the game was not won by ear in the window"
fi
[ -s "$work/minas.log" ] && fail "the game wrote to stderr while it spoke: $(head -n 3 "$work/minas.log")"
stop_game

# --- No screen reader, no --voz: nothing is said.
lines=$(wc -l <"$spoken")
start_game --window
xdotool key 3
sleep 2
[ -z "$(said_since "$lines")" ] || fail "the window spoke unasked: $(said_since "$lines" | head -n 1)"
stop_game

# --- A screen reader runs: the window speaks without --voz.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
  fail "ScreenReaderEnabled could not be set"
lines=$(wc -l <"$spoken")
start_game --window
await_said "$lines" "Pantalla de minas: menú principal." || fail "the window said nothing while a screen reader runs"
stop_game

# --- No speech service: the game plays on, after one line on stderr.
SPEECHD_ADDRESS=unix_socket:$work/no-such-socket start_game --window --voz
xdotool key 3
shows_help=0
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without speech-dispatcher"
  [ "$(grep -c . "$work/minas.log")" -ge 1 ] && shows_help=1 && break
  sleep 0.1
done
[ $shows_help = 1 ] || fail "nothing on stderr without speech-dispatcher"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended without speech-dispatcher"
[ "$(grep -c . "$work/minas.log")" = 1 ] || fail "more than one line on stderr: $(cat "$work/minas.log")"
grep -q '^minas: no speech: ' "$work/minas.log" || fail "stderr said: $(cat "$work/minas.log")"
stop_game
echo "PASSED"
