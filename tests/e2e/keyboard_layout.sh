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
# With "kitty" the game plays in kitty's terminal instead, which reports
# the keys in its keyboard protocol, the key on a US layout with each; a
# second run there ends at Ctrl+C, which that protocol sends as a key code.
#
#   keyboard_layout.sh MINAS E2E_RESULTS [kitty]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or
# setxkbmap here, or no French layout for X).
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] && [ "${3:-kitty}" = kitty ] || { echo "usage: $0 MINAS E2E_RESULTS [kitty]" >&2; exit 2; }
minas=$(realpath "$1")
results=$(realpath "$2")
terminal=${3:-}

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
require_tools Xvfb xdotool setxkbmap xprop $terminal
begin_x_session minas-layout
holder_pid=""
trap '[ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true; end_x_session' EXIT

start_xvfb "$([ -z "$terminal" ] && echo 640x480 || echo 1280x1024)" || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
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

# start_in_kitty: the game in kitty, ended with it: its exit code is left
# in $work/status. kitty's remote control shows what it holds on its screen.
# Ctrl+C goes to the game's process group, the shell's too: bash, as tmux's
# shell, goes on once the game ended by itself, where dash would end.
start_in_kitty() {
  rm -f "$work/status"
  socket="unix:$work/kitty.socket"
  LIBGL_ALWAYS_SOFTWARE=1 kitty -o allow_remote_control=yes --listen-on "$socket" -o remember_window_size=no \
    -o initial_window_width=1000 -o initial_window_height=700 \
    bash -c "cd '$work/run' && '$minas' --terminal 2>'$work/minas.log'; echo \$? >'$work/status'" \
    >"$work/terminal.log" 2>&1 &
  game_pid=$!
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --class kitty 2>/dev/null | head -n 1) ||
    fail "kitty's window did not appear within $STATE_WAIT_S s ($(tail -n 3 "$work/terminal.log" | tr '\n' ' '))"
  # The menu is drawn once the game has the keys in kitty's protocol: keys
  # typed before would come as plain text, and & as &. The text is read
  # whole before it is searched: kitty @ fails on a pipe that grep -q
  # closed early.
  local shown="" deadline=$((SECONDS + STATE_WAIT_S))
  until [[ $shown == *MENU* ]]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "the menu did not appear in kitty within $STATE_WAIT_S s (it showed: $(echo "$shown" | grep . | head -n 3 | tr '\n' ' '))"
    sleep 0.05
    shown=$(kitty @ --to "$socket" get-text 2>/dev/null) || true
  done
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# kitty_status: the exit code the game left in kitty, once kitty ended.
kitty_status() {
  [ -s "$work/status" ] || fail "the game in kitty left no exit code"
  status=$(cat "$work/status")
}

mkdir "$work/run"
if [ -z "$terminal" ]; then
  (cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
    fail "the window did not appear within $STATE_WAIT_S s"
else
  start_in_kitty
fi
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
deadline=$((SECONDS + STATE_WAIT_S))
while [ "$SECONDS" -lt "$deadline" ]; do
  records=$(cd "$work/run" && "$results" 2>/dev/null) || true
  [ "$(echo "$records" | grep -c .)" -ge 2 ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
[ "$(echo "$records" | grep -c .)" -ge 2 ] ||
  fail "no game was recorded within $STATE_WAIT_S s: the keys marked 1 and 4 chose nothing"
record=$(echo "$records" | head -n 1 | cut -d' ' -f1-2)
[ "$record" = "$expected" ] || fail "the game was recorded as '$record', not as Zoé ('$expected')"
echo "& chose the name and mines, ' the game; the name typed with the number row is Zoé"

# The farewell forgets the keys typed before it: a key until the game ends.
xdotool key agrave
deadline=$((SECONDS + STATE_WAIT_S))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool key space
  sleep 0.2
done
await_game "after à (the key marked 0)"
[ -z "$terminal" ] || kitty_status
[ "$status" = 0 ] || fail "after à and the farewell the game ended with $status, not 0"
echo "à left the game: exit code 0"

if [ -n "$terminal" ]; then
  # kitty sends Ctrl+C as a key code, not the byte the tty makes SIGINT of:
  # the game raises it itself and ends as Ctrl+C ends it anywhere.
  start_in_kitty
  xdotool key ctrl+c
  await_game "after Ctrl+C"
  kitty_status
  [ "$status" = 130 ] || fail "after Ctrl+C in kitty the game ended with $status, not 130"
  echo "Ctrl+C ended the game in kitty: exit code 130"
fi
echo "PASSED"
