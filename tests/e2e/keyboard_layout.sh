#!/usr/bin/env bash
# The game on a French (AZERTY) keyboard, in a real window under Xvfb with
# `setxkbmap fr`: there the number row types & é " ' ( - è _ ç à without
# Shift. At the menu its keys still choose by the digits marked on them,
# while a name typed with them keeps what they type:
#   & (the key marked 1)   the name and the number of mines: "Zoé", with
#                          the é of the key marked 2, and 0 mines
#   ' (the key marked 4)   a game, won by Enter with no mines, and recorded
#   à (the key marked 0)   the farewell, and the end with exit code 0
# MINAS.DAT, read back, holds the game under the name "Zoé".
#
#   keyboard_layout.sh MINAS E2E_RESULTS
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or
# setxkbmap here, or no French layout for X).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 MINAS E2E_RESULTS" >&2; exit 2; }
minas=$(realpath "$1")
results=$(realpath "$2")

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
require_tools Xvfb xdotool setxkbmap xprop
begin_x_session minas-layout
holder_pid=""
trap '[ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true; end_x_session' EXIT

start_xvfb 640x480 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
# Xvfb starts afresh, with its first keymap, when its last client leaves:
# a client that stays keeps the layout that setxkbmap sets.
# It prints the root window's properties once it is connected.
xprop -root -spy >"$work/holder.log" 2>&1 &
holder_pid=$!
for _ in $(seq 100); do
  [ -s "$work/holder.log" ] && break
  sleep 0.05
done
[ -s "$work/holder.log" ] || fail "xprop -spy did not connect to Xvfb"
setxkbmap fr 2>"$work/setxkbmap.log" || skip "no French layout for X: $(cat "$work/setxkbmap.log")"
setxkbmap -query | grep -q '^layout: *fr$' || fail "setxkbmap fr left the layout at: $(setxkbmap -query | tr '\n' ' ')"

mkdir "$work/run"
(cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
game_pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
  fail "the window did not appear within 10 s"
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# Keys typed ahead wait in the game's queue, each screen taking its own.
# xdotool presses the key that has the keysym on the layout in force:
# eacute is the key marked 2, and "0" is Shift with the key marked 0.
xdotool key ampersand
xdotool key Z o eacute Return
xdotool key shift+agrave Return
xdotool key apostrophe Return Return

# The name as it is kept: "Zoé" in code page 437, and blanks to 15
# characters.
expected="15 5a6f82$(printf '20%.0s' $(seq 12))"
# The table starts with one record of its own; the game's comes before it.
records=""
for _ in $(seq 200); do
  records=$(cd "$work/run" && "$results" 2>/dev/null) || true
  [ "$(echo "$records" | grep -c .)" -ge 2 ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
[ "$(echo "$records" | grep -c .)" -ge 2 ] || fail "no game was recorded within 10 s: the keys marked 1 and 4 chose nothing"
record=$(echo "$records" | head -n 1 | cut -d' ' -f1-2)
[ "$record" = "$expected" ] || fail "the game was recorded as '$record', not as Zoé ('$expected')"
echo "& chose the name and mines, ' the game; the name typed with the number row is Zoé"

# The farewell forgets the keys typed before it: a key until the game ends.
xdotool key agrave
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool key space
  sleep 0.2
done
await_game "after à (the key marked 0)"
[ "$status" = 0 ] || fail "after à and the farewell the game ended with $status, not 0"
echo "à left the game: exit code 0"
echo "PASSED"
