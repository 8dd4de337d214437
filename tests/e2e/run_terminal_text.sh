#!/usr/bin/env bash
# The text board as a player sees it, judged from screenshots: the game
# with --terminal in xterm under Xvfb, with 16 colours (TERM=xterm), 256
# (xterm-256color), or in tmux with its status line in a plain xterm of
# 80 x 24, which leaves the game 80 x 23. A game of no mines: the arrow
# must stand out on the covered board and be seen to move, the cell it
# left must look covered again, a marked cell must look unlike a covered
# one, and once the board is uncovered its cells must look unlike the
# covered ones.
#
#   run_terminal_text.sh xterm-16|xterm-256|xterm-tmux MINAS
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server, or the terminal,
# its font or the X tools are missing).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 xterm-16|xterm-256|xterm-tmux MINAS" >&2
  exit 2
fi
terminal=$1
minas=$(realpath "$2")
here=$(dirname "$0")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"

require_tools Xvfb xterm xdotool import convert fc-list
[ "$terminal" != xterm-tmux ] || require_tools tmux
# A font with the shades and arrows of the board (xterm's own fixed font
# has them only where the ISO 10646 bitmap fonts are installed).
font="DejaVu Sans Mono"
[ -n "$(fc-list "$font")" ] || skip "the font $font is missing (tools/setup.sh installs it)"
begin_x_session "minas-text-$terminal"
start_xvfb 1024x768 || skip "Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"

mkdir "$work/run"
game="cd '$work/run' && '$minas' --terminal 2>'$work/minas.log'; echo \$? >'$work/status'"
xterm=(xterm -fa "$font" -fs 10 -b 0 -geometry 80x24+0+0)
case "$terminal" in
  xterm-16) TERM=xterm "${xterm[@]}" -tn xterm -e sh -c "$game" >"$work/terminal.log" 2>&1 & ;;
  xterm-256) "${xterm[@]}" -tn xterm-256color -e sh -c "$game" >"$work/terminal.log" 2>&1 & ;;
  xterm-tmux)
    # tmux's defaults: its status line takes the terminal's last row.
    tmux_socket="minas-text-$$"
    printf 'set -g default-terminal tmux-256color\n' >"$work/tmux.conf"
    "${xterm[@]}" -tn xterm-256color -e tmux -L "$tmux_socket" -f "$work/tmux.conf" new-session "sh -c \"$game\"" \
      >"$work/terminal.log" 2>&1 &
    ;;
  *) fail "no such terminal: $terminal" ;;
esac
terminal_pid=$!
trap 'kill "$terminal_pid" 2>/dev/null || true; [ -z "${tmux_socket:-}" ] || tmux -L "$tmux_socket" kill-server 2>/dev/null || true; end_x_session' EXIT

wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --class xterm 2>/dev/null | head -n 1) ||
  fail "the xterm window did not appear within $STATE_WAIT_S s ($(tail -n 3 "$work/terminal.log" | tr '\n' ' '))"
xdotool windowfocus "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
cell_width=$((WIDTH / 80))
cell_height=$((HEIGHT / 24))
await_file "$work/run/MINAS.DAT" "the game did not start"

shot() { import -silent -window root -depth 8 "$work/shot.png" || fail "cannot take a screenshot"; }

# seen COLUMN ROW: the mean colour, "R G B", of board cell (COLUMN, ROW)
# (1-based) in the last shot: two terminal columns from column 6, under
# the row of the status line; a pixel in from its edges, where a glyph
# next to it may reach.
seen() {
  local x=$(((5 + 2 * ($1 - 1)) * cell_width + 1)) y=$(($2 * cell_height + 1))
  convert "$work/shot.png" -crop "$((2 * cell_width - 2))x$((cell_height - 2))+$x+$y" +repage -scale '1x1!' \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# apart "R G B" "R G B": how far apart two colours are.
apart() {
  local a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  echo $(((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2))
}

# Clearly apart: a distance of 40 of 255 and more; alike: within 24.
distinct() { [ "$(apart "$1" "$2")" -ge 1600 ]; }
alike() { [ "$(apart "$1" "$2")" -le 576 ]; }

# await WHAT CONDITION...: shots until CONDITION holds (5 s at most).
await() {
  local what=$1
  shift
  for _ in $(seq 50); do
    shot
    "$@" && return 0
    sleep 0.1
  done
  fail "$terminal: $what"
}

covered_far=""
arrow_on() {
  covered_far=$(seen 20 15)
  distinct "$(seen "$1" "$2")" "$covered_far"
}
# Beside a covered cell of its own row, far from the arrow.
looks_covered() { alike "$(seen "$1" "$2")" "$(seen 20 "$2")"; }
uncovered() { distinct "$(seen 20 15)" "$covered"; }

xdotool key --window "$wid" 4
await "the arrow does not stand out on the covered board" arrow_on 1 1
covered=$covered_far
alike "$(seen 10 10)" "$covered" || fail "$terminal: the covered board is not even: $(seen 10 10), $covered"
echo "$terminal: the arrow stands out at cell (1, 1): $(seen 1 1) on $covered"

xdotool key --window "$wid" Right Right Down
await "the arrow is not seen to move to (3, 2)" arrow_on 3 2
await "the cell the arrow left does not look covered" looks_covered 1 1
echo "$terminal: the arrow moved to (3, 2): $(seen 3 2)"

xdotool key --window "$wid" space Right
await "the arrow is not seen on (4, 2)" arrow_on 4 2
marked=$(seen 3 2)
distinct "$marked" "$covered" || fail "$terminal: a marked cell ($marked) looks covered ($covered)"
echo "$terminal: a marked cell: $marked"

# No mines: one Enter uncovers the whole board.
xdotool key --window "$wid" Return
await "the uncovered board looks like the covered one" uncovered
echo "$terminal: uncovered cells: $(seen 20 15), covered ones: $covered"

xdotool key --window "$wid" Return
sleep 0.3
xdotool key --window "$wid" 0
for _ in $(seq 100); do
  [ -e "$work/status" ] && break
  sleep 0.1
done
[ -e "$work/status" ] || fail "the game did not end"
[ "$(cat "$work/status")" = 0 ] || fail "the game ended with $(cat "$work/status")"
echo "PASSED: $terminal shows the text board as a player can read it"
