#!/usr/bin/env bash
# The window under a real window manager (openbox, in Xvfb): the left Alt
# with Enter switches full screen and AltGr (the right Alt) with Enter does
# not; a window that was maximised is maximised again after full screen; on
# an 800 x 450 screen the window opens with all of its frame (the title bar
# and the borders) on the screen.
#
#   window_manager.sh MINAS
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, openbox, wmctrl,
# xdotool, xprop, xwininfo or ImageMagick here).
set -euo pipefail
minas=$(realpath "$1")

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
require_tools Xvfb openbox wmctrl xdotool xprop xwininfo import convert
begin_x_session minas-wm
wm_pid=""
trap '[ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true; end_x_session' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# screen WIDTHxHEIGHT: a fresh Xvfb of that size with openbox on it.
screen() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  start_xvfb "$1" || skip "Xvfb did not start"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
}

# start_game: the game in a fresh directory, its window in $wid.
start_game() {
  rm -rf "$work/run"
  mkdir "$work/run"
  (cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear within $STATE_WAIT_S s"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}

screen 1280x1024
start_game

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
kill "$game_pid"
await_game "the game on the 1280x1024 screen"

# --- All of the frame on an 800 x 450 screen, where the window alone
# (600 x 450) would fit and its title bar would not.
screen 800x450
start_game
# frame_box: the frame's left, top, right and bottom edges (exclusive) on
# the screen, from the window's place and the frame extents openbox gives.
frame_box() {
  local info x y w h extents left right top bottom
  info=$(xwininfo -id "$wid")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p')
  w=$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
  h=$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || return 1
  echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom)) $top"
}
on_screen() {
  local box
  box=$(frame_box) || return 1
  read -r l t r b title <<<"$box"
  [ "$title" -gt 0 ] && [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 800 ] && [ "$b" -le 450 ]
}
within 5 on_screen || fail "on the 800x450 screen the frame (left, top, right, bottom, title bar) is at $(frame_box || echo 'no frame extents')"
echo "800x450 screen: the frame spans $(frame_box | cut -d' ' -f1-4), its title bar $(frame_box | cut -d' ' -f5) pixels"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/minas.log")"
echo "PASSED"
