#!/usr/bin/env bash
# Where the window opens, and that the game never runs unseen:
#   - with no X server and a Wayland socket that is gone, SDL would fall
#     back to a driver that shows nothing: the game refuses it with the
#     "cannot open a window" message and exit code 1, and writes nothing;
#   - SDL's off-screen driver named in SDL_VIDEODRIVER is taken as asked;
#   - on a 320 x 240 screen the window opens at 320 x 240, all of it on
#     the screen;
#   - an X request that fails while the window is torn down (a late event
#     for a window already gone) does not change the exit code, while one
#     at any other time still ends the program as Xlib's handler does.
#
#   run_window_checks.sh MINAS X11_ERROR_PROBE
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server can be started
# here, or the X tools are missing).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 MINAS X11_ERROR_PROBE" >&2; exit 2; }
minas=$(realpath "$1")
probe=$(realpath "$2")

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

require_tools Xvfb xdotool

begin_x_session minas-window

fresh_run() {
  rm -rf "$work/run"
  mkdir "$work/run"
}

# --- A session left over: no DISPLAY, a WAYLAND_DISPLAY whose socket is
# gone, no SDL_VIDEODRIVER.
fresh_run
mkdir -m 700 "$work/xdg"
set +e
(cd "$work/run" && env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/xdg" WAYLAND_DISPLAY=wayland-gone \
  timeout 10 "$minas") >"$work/minas.log" 2>&1
status=$?
set -e
[ "$status" = 1 ] || fail "without a display the game ended with $status, not 1"
grep -q 'cannot open a window' "$work/minas.log" || fail "no 'cannot open a window' message"
[ -z "$(ls -A "$work/run")" ] || fail "without a display the game wrote $(ls "$work/run")"
echo "no display: exit code 1, nothing written: $(head -n 1 "$work/minas.log")"

# --- The same driver asked for by name is taken.
fresh_run
(cd "$work/run" && exec env -u DISPLAY SDL_VIDEODRIVER=offscreen "$minas") >"$work/minas.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do
  [ -e "$work/run/MINAS.DAT" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
[ -e "$work/run/MINAS.DAT" ] || fail "with SDL_VIDEODRIVER=offscreen the game did not start"
kill -TERM "$game_pid"
await_game "the off-screen game"
[ "$status" = 143 ] || fail "the off-screen game ended with $status after SIGTERM, not 143"
echo "SDL_VIDEODRIVER=offscreen: taken as asked"

# --- A screen smaller than the picture.
start_xvfb 320x240 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
fresh_run
(cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
game_pid=$!
wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
  fail "the window did not appear on the 320x240 screen within $STATE_WAIT_S s"
geometry=$(xdotool getwindowgeometry "$wid")
read -r x y < <(echo "$geometry" | sed -n 's/.*Position: \(-\?[0-9]*\),\(-\?[0-9]*\).*/\1 \2/p')
read -r w h < <(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$w" = 320 ] && [ "$h" = 240 ] || fail "on a 320x240 screen the window is ${w}x${h}, not 320x240"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 320 ] && [ $((y + h)) -le 240 ] ||
  fail "the window at ${x},${y} is not all on the 320x240 screen"
echo "320x240 screen: the window is ${w}x${h} at ${x},${y}"

# --- X errors at the end.
set +e
"$probe" closing >"$work/probe.log" 2>&1
closing=$?
"$probe" >>"$work/probe.log" 2>&1
running=$?
set -e
[ "$closing" = 0 ] || fail "an X error while closing ended the program with $closing: $(cat "$work/probe.log")"
grep -q 'X error while closing the window' "$work/probe.log" || fail "the X error while closing was not noted"
[ "$running" = 1 ] || fail "an X error at any other time ended with $running, not Xlib's 1"
echo "X error while closing: exit code 0; at other times Xlib's 1"
echo "PASSED"
