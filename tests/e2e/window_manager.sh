#!/usr/bin/env bash
# The window under a real window manager (openbox, in Xvfb): the left Alt
# with Enter switches full screen and AltGr (the right Alt) with Enter does
# not; a window that was maximised is maximised again after full screen.
#
#   window_manager.sh MINAS
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, openbox, wmctrl,
# xdotool or xprop here).
set -euo pipefail
minas=$(realpath "$1")

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
require_tools Xvfb openbox wmctrl xdotool xprop import convert
begin_x_session minas-wm
wm_pid=""
trap '[ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true; end_x_session' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

start_xvfb 1280x1024 || { echo "SKIPPED: Xvfb did not start" >&2; exit 77; }
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

mkdir "$work/run"
(cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
game_pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) || true
[ -n "$wid" ] || fail "the window did not appear within 10 s"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

state() { xprop -id "$wid" _NET_WM_STATE; }
maximized() { state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
full() { state | grep -q _NET_WM_STATE_FULLSCREEN; }
# within SECONDS TEST...: true once the test holds, false if it does not in time.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The board (its grey) shows once the key after AltGr+Enter was handled;
# only then does the full screen's absence mean something.
xdotool key Alt_R+Return 4
shows "the board after AltGr+Enter" 828282
! full || fail "AltGr (the right Alt) with Enter switched full screen on"
echo "AltGr+Enter: no full screen"

wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
within 5 maximized || fail "the window manager did not maximise the window"
xdotool key Alt_L+Return
within 5 full || fail "the left Alt with Enter did not switch full screen on"
echo "Alt+Enter: full screen"
xdotool key F11
within 5 eval '! full' || fail "F11 did not switch full screen off"
within 5 maximized || fail "after full screen the window is no longer maximised: $(state)"
echo "F11: back to the maximised window"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/minas.log")"
echo "PASSED"
