#!/usr/bin/env bash
# The board as terminal graphics: the game with --terminal in a terminal
# under Xvfb that shows pictures:
#   xterm          xterm as a VT340 with 256 colour registers, 120 x 40
#                  cells of 6 x 13 pixels and no border: the picture 1:1
#   xterm-80x24    the same xterm at its own font, border and 80 x 24: the
#                  picture shrunk
#   xterm-120x42   the same at 120 x 42: 1:1, the border in its pixel size
#   xterm-tmux     tmux with allow-passthrough on in the first xterm
#   kitty          kitty with software OpenGL, room for 1:1 (its protocol)
#   kitty-80x24    kitty at 80 x 24 cells: shrunk
#   konsole        konsole at 80 x 24 (kitty's protocol without frame edits)
#   mlterm         mlterm at 80 x 24 (sixel, the picture shrunk)
#   foot           foot under weston nested in Xvfb (sixel, shrunk)
# Where the picture is 1:1 a screenshot must hold the headless picture of
# the board, within sixel's rounding of colours to percentages (2 levels of
# 255), exactly in kitty. In every terminal, from screenshots of the
# terminal's window above its last rows (where the clock ticks): each
# arrow key must be seen to move the arrow; after a run of them the screen
# must be the one the terminal shows when the game draws it whole after a
# resize and back (under weston, which keeps foot's size, of the pty's
# size); the board uncovered must look unlike the covered one,
# and again equal its whole drawing after a resize. The game then goes on
# to its end.
#
#   run_terminal_graphics.sh TERMINAL MINAS E2E_REFERENCE FIND_PICTURE
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server, or the terminal
# or the X tools are missing).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 xterm|xterm-80x24|xterm-120x42|xterm-tmux|kitty|kitty-80x24|konsole|mlterm|foot MINAS E2E_REFERENCE FIND_PICTURE" >&2
  exit 2
fi
terminal=$1
program=${terminal%%-*}
minas=$(realpath "$2")
reference=$(realpath "$3")
find_picture=$(realpath "$4")
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=steps_run.sh
source "$here/steps_run.sh"

require_tools Xvfb xdotool import convert compare "$program"
[ "$terminal" != xterm-tmux ] || require_tools tmux
[ "$terminal" != foot ] || require_tools weston xwininfo
begin_x_session "minas-$terminal"
start_xvfb 1280x1024 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"

mkdir "$work/run"
game="cd '$work/run' && echo \$\$ >'$work/pid' && '$minas' --terminal 2>'$work/minas.log'; echo \$? >'$work/status'"
vt340=(xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256')
# 120 x 40 cells of 6 x 13 pixels: room for the picture at 1:1.
xterm=("${vt340[@]}" -b 0 -fn fixed -geometry 120x40+0+0)
kitty=(env LIBGL_ALWAYS_SOFTWARE=1 kitty -o remember_window_size=no)
tolerance=""  # set where the picture is 1:1: it is then held against the headless one
case "$terminal" in
  xterm) "${xterm[@]}" -e sh -c "$game" >"$work/terminal.log" 2>&1 & tolerance=2 ;;
  xterm-80x24) "${vt340[@]}" -geometry 80x24+0+0 -e sh -c "$game" >"$work/terminal.log" 2>&1 & ;;
  xterm-120x42) "${vt340[@]}" -geometry 120x42+0+0 -e sh -c "$game" >"$work/terminal.log" 2>&1 & tolerance=2 ;;
  xterm-tmux)
    printf 'set -g status off\nset -g allow-passthrough on\n' >"$work/tmux.conf"
    tmux_socket="minas-graphics-$$"
    "${xterm[@]}" -e tmux -L "$tmux_socket" -f "$work/tmux.conf" new-session "sh -c \"$game\"" \
      >"$work/terminal.log" 2>&1 &
    tolerance=2
    ;;
  kitty)
    "${kitty[@]}" -o initial_window_width=1000 -o initial_window_height=700 sh -c "$game" >"$work/terminal.log" 2>&1 &
    tolerance=0
    ;;
  kitty-80x24)
    "${kitty[@]}" -o initial_window_width=80c -o initial_window_height=24c sh -c "$game" >"$work/terminal.log" 2>&1 &
    ;;
  konsole)
    konsole --separate --hide-menubar --hide-tabbar -p TerminalColumns=80 -p TerminalRows=24 \
      -p ShowTerminalSizeHint=false -e sh -c "$game" \
      >"$work/terminal.log" 2>&1 &
    ;;
  mlterm) mlterm -g 80x24+0+0 -e sh -c "$game" >"$work/terminal.log" 2>&1 & ;;
  foot)
    # weston's kiosk shell gives foot the whole of its 600 x 420 output.
    mkdir -m 700 "$work/xdg"
    XDG_RUNTIME_DIR="$work/xdg" weston --backend=x11-backend.so --shell=kiosk-shell.so --socket=minas-foot \
      --width=600 --height=420 --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 200); do
      [ -S "$work/xdg/minas-foot" ] && break
      sleep 0.05
    done
    [ -S "$work/xdg/minas-foot" ] || skip "weston cannot start here: $(tail -n 3 "$work/weston.log" | tr '\n' ' ')"
    XDG_RUNTIME_DIR="$work/xdg" WAYLAND_DISPLAY=minas-foot foot -o font=monospace:size=7 sh -c "$game" \
      >"$work/terminal.log" 2>&1 &
    ;;
  *) fail "no such terminal: $terminal" ;;
esac
terminal_pid=$!
trap 'kill "$terminal_pid" 2>/dev/null || true; [ -z "${weston_pid:-}" ] || kill "$weston_pid" 2>/dev/null || true
  [ -z "${tmux_socket:-}" ] || tmux -L "$tmux_socket" kill-server 2>/dev/null || true; end_x_session' EXIT

if [ -n "${weston_pid:-}" ]; then
  wid=$(xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }')
else
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --class "$program" 2>/dev/null | head -n 1) ||
    fail "the $terminal window did not appear within $STATE_WAIT_S s ($(tail -n 3 "$work/terminal.log" | tr '\n' ' '))"
fi
# The game makes MINAS.DAT once it has started.
await_file "$work/run/MINAS.DAT" "the game did not start"
xdotool windowfocus "$wid"
geometry=$(xdotool getwindowgeometry --shell "$wid")
win_x=$(sed -n 's/^X=//p' <<<"$geometry")
win_y=$(sed -n 's/^Y=//p' <<<"$geometry")
win_width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
win_height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
# weston draws the pointer into its output: out of the shots with it.
[ -z "${weston_pid:-}" ] || xdotool mousemove --window "$wid" $((win_width - 1)) $((win_height - 1))

# window_shot FILE: the terminal's window above its last quarter, where the
# clock ticks (the picture leaves the last row free and the clock is at
# its foot), so a settled shot shows what the keys changed.
window_shot() {
  import -silent -window root -depth 8 "ppm:$work/root.ppm" || return 1
  convert "$work/root.ppm" -crop "${win_width}x$((win_height * 3 / 4))+${win_x}+${win_y}" +repage "ppm:$1"
}

# settle NAME: waits for the screen a step brings (steps_run.sh); a step
# that changes nothing there fails.
settle() {
  await_new_settled "$1" ppm window_shot
  cp "$work/settled.ppm" "$work/$1.ppm"
}

# after_redraw NAME: the screen drawn whole: the window made larger, which
# has the game draw anew, then given back its size, which has it draw anew
# at the size it had.
after_redraw() {
  if [ -n "${weston_pid:-}" ]; then
    # foot keeps the size weston gives it: the pty's own size is changed
    # and given back, as a resize would: first too small for the game,
    # which then says so.
    local tty rows columns
    tty=$(readlink "/proc/$(cat "$work/pid")/fd/0")
    read -r rows columns < <(stty -F "$tty" size)
    stty -F "$tty" rows 20 cols 60
    settle "$1-too-small"
    stty -F "$tty" rows "$rows" cols "$columns"
    settle "$1"
    return
  fi
  xdotool windowsize "$wid" $((win_width + 64)) $((win_height + 52))
  settle "$1-larger"
  xdotool windowsize "$wid" "$win_width" "$win_height"
  settle "$1"
}

# same_screen A B WHAT: fails, keeping both, unless the shots are alike to the pixel.
same_screen() {
  local differing
  differing=$(compare -metric AE "$work/$1.ppm" "$work/$2.ppm" null: 2>&1) || true
  if [ "$differing" != 0 ]; then
    local where
    # Where: the box around every differing pixel, as WIDTHxHEIGHT+X+Y.
    where=$(compare "$work/$1.ppm" "$work/$2.ppm" -compose src -highlight-color white -lowlight-color black \
      "ppm:-" 2>/dev/null | convert - -trim -format '%wx%h%X%Y' info: 2>/dev/null) || true
    fail "$3: $differing pixels differ, within $where"
  fi
}

settle menu
xdotool key 4
settle board
if [ -n "$tolerance" ]; then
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
fi

# Each key must move the arrow where the screenshot sees it.
moves=(Right Right Right Right Right Right Right Right Right Right Down Down Down Left Left Left Left Left Left)
for i in "${!moves[@]}"; do
  xdotool key "${moves[$i]}"
  settle "move-$i"
done
cp "$work/move-$((${#moves[@]} - 1)).ppm" "$work/updated.ppm"
after_redraw redrawn
same_screen updated redrawn "after ${#moves[@]} arrow keys the screen is not the one drawn whole"
echo "$terminal: the arrow moved with each of ${#moves[@]} keys; the screen is the one drawn whole"

# Won at once (no mines): the whole board uncovered.
xdotool key Return
settle won
differing=$(compare -metric AE "$work/redrawn.ppm" "$work/won.ppm" null: 2>&1) || true
[ "$differing" -gt $((win_width * win_height / 20)) ] ||
  fail "the uncovered board looks like the covered one ($differing pixels differ)"
after_redraw won-redrawn
same_screen won won-redrawn "the uncovered board is not the one drawn whole"
echo "$terminal: the uncovered board differs from the covered one in $differing pixels and is the one drawn whole"

# The menu's 0, then keys until the farewell takes one.
xdotool key Return
settle menu-again
xdotool key 0
for _ in $(seq 150); do
  [ -e "$work/status" ] && break
  # The window goes with the game: a key may find it gone.
  xdotool key Return 2>/dev/null || true
  sleep 0.1
done
[ -e "$work/status" ] || fail "the game did not end"
[ "$(cat "$work/status")" = 0 ] || fail "the game ended with $(cat "$work/status")"
echo "PASSED: $terminal shows the board's picture, its changes and its whole drawing alike"
