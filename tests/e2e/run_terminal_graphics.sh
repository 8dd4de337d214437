#!/usr/bin/env bash
# The board as terminal graphics: the game with --terminal in a terminal
# under Xvfb that shows pictures, xterm as a VT340 with 256 colour
# registers (sixel), the same xterm around tmux with allow-passthrough on
# (sixel through tmux's passthrough), or kitty with software OpenGL (its
# graphics protocol).
# A game is started; a screenshot must hold the headless picture of the
# board 1:1, within sixel's rounding of colours to percentages (2 levels
# of 255) in xterm, exactly in kitty. The game then goes on to its end.
#
#   run_terminal_graphics.sh xterm|xterm-tmux|kitty MINAS E2E_REFERENCE FIND_PICTURE
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server, or the terminal
# or the X tools are missing).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 xterm|xterm-tmux|kitty MINAS E2E_REFERENCE FIND_PICTURE" >&2
  exit 2
fi
terminal=$1
program=${terminal%-tmux}
minas=$(realpath "$2")
reference=$(realpath "$3")
find_picture=$(realpath "$4")
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

require_tools Xvfb xdotool import convert "$program"
[ "$terminal" = "$program" ] || require_tools tmux
begin_x_session "minas-$terminal"
start_xvfb 1280x1024 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"

# The headless pictures of the board at every second of a game of up to a
# minute: the screenshot is taken at some second only the game knew.
steps=$(realpath "$here/terminal_graphics_steps.txt")
mkdir "$work/ref" "$work/pictures"
(cd "$work/ref" && "$reference" "$steps" "$work/pictures" 60) || fail "e2e_reference failed"
references=()
for s in $(seq 0 60); do
  convert "$work/pictures/board_$s.png" -depth 8 "ppm:$work/pictures/board_$s.ppm"
  references+=("$work/pictures/board_$s.ppm")
done

mkdir "$work/run"
game="cd '$work/run' && '$minas' --terminal 2>'$work/minas.log'; echo \$? >'$work/status'"
# 120 x 40 cells of 6 x 13 pixels: room for the picture at 1:1.
xterm=(xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -b 0 -fn fixed -geometry 120x40+0+0)
case "$terminal" in
  xterm)
    "${xterm[@]}" -e sh -c "$game" >"$work/terminal.log" 2>&1 &
    tolerance=2
    ;;
  xterm-tmux)
    printf 'set -g status off\nset -g allow-passthrough on\n' >"$work/tmux.conf"
    tmux_socket="minas-graphics-$$"
    "${xterm[@]}" -e tmux -L "$tmux_socket" -f "$work/tmux.conf" new-session "sh -c \"$game\"" \
      >"$work/terminal.log" 2>&1 &
    tolerance=2
    ;;
  kitty)
    LIBGL_ALWAYS_SOFTWARE=1 kitty -o remember_window_size=no -o initial_window_width=1000 \
      -o initial_window_height=700 sh -c "$game" >"$work/terminal.log" 2>&1 &
    tolerance=0
    ;;
  *) fail "no such terminal: $terminal" ;;
esac
terminal_pid=$!
trap 'kill "$terminal_pid" 2>/dev/null || true; [ -z "${tmux_socket:-}" ] || tmux -L "$tmux_socket" kill-server 2>/dev/null || true; end_x_session' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --class "$program" 2>/dev/null | head -n 1) ||
  fail "the $terminal window did not appear within 20 s ($(tail -n 3 "$work/terminal.log" | tr '\n' ' '))"
xdotool windowfocus "$wid"
# The game makes MINAS.DAT once it has started.
for _ in $(seq 200); do
  [ -e "$work/run/MINAS.DAT" ] && break
  sleep 0.05
done
[ -e "$work/run/MINAS.DAT" ] || fail "the game did not start within 10 s"
xdotool key --window "$wid" 4

found=""
deadline=$((SECONDS + 20))
while [ -z "$found" ] && [ "$SECONDS" -lt "$deadline" ]; do
  import -silent -window root -depth 8 "ppm:$work/screen.ppm" || fail "cannot take a screenshot"
  found=$("$find_picture" "$work/screen.ppm" "$tolerance" "${references[@]}") || found=""
  [ -n "$found" ] || sleep 0.2
done
if [ -z "$found" ]; then
  convert "$work/screen.ppm" "$work/last_screen.png"
  fail "no screenshot of $terminal held the headless board within $tolerance levels"
fi
read -r picture x y <<<"$found"
echo "$terminal shows $(basename "$picture" .ppm) at $x,$y"

# Won at once (no mines), then the menu's 0 and keys until the farewell
# takes one.
xdotool key --window "$wid" Return
sleep 0.3
xdotool key --window "$wid" Return
sleep 0.3
xdotool key --window "$wid" 0
for _ in $(seq 150); do
  [ -e "$work/status" ] && break
  # The window goes with the game: a key may find it gone.
  xdotool key --window "$wid" Return 2>/dev/null || true
  sleep 0.1
done
[ -e "$work/status" ] || fail "the game did not end"
[ "$(cat "$work/status")" = 0 ] || fail "the game ended with $(cat "$work/status")"
echo "PASSED: $terminal shows the board's picture as the window does"
