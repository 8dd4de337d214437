#!/usr/bin/env bash
# A whole game played with a pad alone in the real window under Xvfb: the
# game with SDL's virtual game controller (pad_player, a test program),
# its steps from pad_steps.txt. At each of its shots the window's picture
# is taken; the menu's must show the pad's highlight (yellow, a colour the
# menu has nowhere else). Afterwards MINAS.DAT must hold the default record
# and the won game of the name typed by pad, and a held direction must have
# repeated, never faster than 12 a second.
#
#   run_pad.sh PAD_PLAYER E2E_RESULTS STEPS OUTPUT_DIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server can be started
# here, or the X tools are missing).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 PAD_PLAYER E2E_RESULTS STEPS OUTPUT_DIR" >&2
  exit 2
fi
player=$(realpath "$1")
results=$(realpath "$2")
steps=$(realpath "$3")
out=$4

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

require_tools Xvfb xdotool import convert

begin_x_session minas-pad
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

if ! start_xvfb 1280x1024; then
  skip "no X server can be started: Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
fi
echo "Xvfb on $DISPLAY"

mkdir "$work/run" "$work/sync"
(cd "$work/run" && exec "$player" "$steps" "$work/sync") >"$work/player.out" 2>"$work/minas.log" &
game_pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
  fail "the window did not appear within 10 s"

# Each shot the steps ask for, as the script reaches it; the game waits,
# its window live, until the picture was taken.
shots=$(awk '$1 == "shot" { print $2 }' "$steps")
for shot in $shots; do
  for _ in $(seq 400); do
    [ -e "$work/sync/$shot.ready" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the shot $shot"
    sleep 0.05
  done
  [ -e "$work/sync/$shot.ready" ] || fail "the steps did not reach the shot $shot within 20 s"
  import -window "$wid" "$out/$shot.png" || fail "no screenshot of $shot"
  touch "$work/sync/$shot.done"
done

await_game "the pad's steps"
[ "$status" = 0 ] || fail "the game ended with $status"
cat "$work/player.out"

# The pad's highlight: yellow (#FFFF55) on the menu.
convert "$out/menu.png" -unique-colors -depth 8 txt:- | grep -qi '#FFFF55' ||
  fail "the menu's picture shows no highlight"
echo "menu: the pad's highlight is in the window"

# One press and its repeats, after 0.4 s and then 12 a second at most.
presses=$(sed -n 's/^held right 1000: \([0-9]*\) presses$/\1/p' "$work/player.out")
[ -n "$presses" ] || fail "the held direction was not counted"
[ "$presses" -ge 2 ] || fail "a held direction did not repeat ($presses presses in 1 s)"
[ "$presses" -le 10 ] || fail "a held direction repeated faster than 12 a second ($presses presses in 1 s)"
echo "held right for 1 s: $presses presses"

# The default record and the won game: CAB and twelve spaces, no mines.
(cd "$work/run" && "$results") >"$work/results.txt" || fail "MINAS.DAT cannot be read"
cab="15 434142$(printf '20%.0s' $(seq 12))"
grep -q "^$cab [0-9]* 0 " "$work/results.txt" ||
  fail "MINAS.DAT does not hold the won game of CAB: $(cat "$work/results.txt")"
[ "$(wc -l <"$work/results.txt")" = 2 ] || fail "MINAS.DAT holds $(wc -l <"$work/results.txt") records, not 2"
echo "MINAS.DAT: the default record and the game won by pad"
echo "PASSED"
