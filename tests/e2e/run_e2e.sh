#!/usr/bin/env bash
# The end-to-end test: plays the real game in a real window under Xvfb,
# driven only from outside with xdotool, in a fresh directory. At every
# screen a screenshot of the window, brought back to the game's native size,
# must equal pixel for pixel the picture that the headless display makes of
# the same screen after the same keys (e2e_reference). Afterwards MINAS.DAT
# must hold the default record and the new one.
#
#   run_e2e.sh MINAS E2E_REFERENCE E2E_RESULTS OUTPUT_DIR [SCREENSHOT_DIR]
#
# OUTPUT_DIR receives the native screenshots, the reference pictures and,
# for a screen that differs, the difference picture. With SCREENSHOT_DIR the
# menu, the game in progress and the best-times screen are copied there.
#
# With MINAS_E2E_WAYLAND=1 the game runs with SDL's Wayland driver in
# weston nested in Xvfb (its kiosk shell, so that the game's window fills
# weston's output as a full-screen window would), with no DISPLAY; the keys
# go to weston's output window, and the screenshots are taken of it.
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no X server can be started
# here, the X tools are missing, or, for the Wayland run, weston is missing
# or cannot start).
set -euo pipefail

if [ $# -lt 4 ] || [ $# -gt 5 ]; then
  echo "usage: $0 MINAS E2E_REFERENCE E2E_RESULTS OUTPUT_DIR [SCREENSHOT_DIR]" >&2
  exit 2
fi
minas=$(realpath "$1")
reference=$(realpath "$2")
results=$(realpath "$3")
out=$4
screenshots=${5:-}

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

if ! command -v Xvfb >/dev/null; then
  skip "no X server can be started: Xvfb is not installed (package xvfb; tools/setup.sh installs it)"
fi
missing=()
for tool in xdotool import compare convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  skip "missing ${missing[*]} (packages xdotool and imagemagick; tools/setup.sh installs them)"
fi

begin_x_session minas-e2e

rm -rf "$out"
mkdir -p "$out/window" "$out/reference"
out=$(realpath "$out")

# --- The X server. A screen of 1280 x 1024 makes the game open its window at
# twice 640 x 480.
if ! start_xvfb 1280x1024; then
  skip "no X server can be started: Xvfb did not come up ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
fi
echo "Xvfb on $DISPLAY"

# --- The game, in a directory without MINAS.DAT.
mkdir "$work/run"
if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ]; then
  command -v weston >/dev/null || skip "weston is not installed (package weston; tools/setup.sh installs it)"
  command -v xwininfo >/dev/null || skip "xwininfo is missing (package x11-utils; tools/setup.sh installs it)"
  # weston's output window fills the screen; the pointer, which weston draws
  # itself, waits in its bottom right corner, outside the picture.
  mkdir -m 700 "$work/xdg"
  XDG_RUNTIME_DIR="$work/xdg" weston --backend=x11-backend.so --shell=kiosk-shell.so --socket=minas-e2e \
    --width=1280 --height=1024 --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  trap 'kill "$weston_pid" 2>/dev/null || true; end_x_session' EXIT
  wid=""
  for _ in $(seq 200); do
    kill -0 "$weston_pid" 2>/dev/null || break
    wid=$(xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$wid" ] && [ -S "$work/xdg/minas-e2e" ] && break
    sleep 0.05
  done
  if [ -z "$wid" ] || [ ! -S "$work/xdg/minas-e2e" ]; then
    skip "weston cannot start here: $(tail -n 3 "$work/weston.log" | tr '\n' ' ')"
  fi
  echo "weston on $DISPLAY, Wayland socket minas-e2e"
  # Where SDL cannot give a window surface (here: told not to make it
  # through a texture, which SDL 2's Wayland driver needs), the game says
  # so at its start and writes nothing.
  set +e
  (cd "$work/run" && env -u DISPLAY XDG_RUNTIME_DIR="$work/xdg" WAYLAND_DISPLAY=minas-e2e SDL_VIDEODRIVER=wayland \
    SDL_FRAMEBUFFER_ACCELERATION=0 timeout 10 "$minas") >"$work/minas.log" 2>&1
  status=$?
  set -e
  [ "$status" = 1 ] || fail "without a window surface the game ended with $status, not 1"
  grep -q 'cannot open a window' "$work/minas.log" || fail "without a window surface: no 'cannot open a window'"
  [ -z "$(ls -A "$work/run")" ] || fail "without a window surface the game wrote $(ls "$work/run")"
  echo "no window surface: exit code 1, nothing written"
  xdotool mousemove --window "$wid" 1279 1023
  (cd "$work/run" && exec env -u DISPLAY XDG_RUNTIME_DIR="$work/xdg" WAYLAND_DISPLAY=minas-e2e \
    SDL_VIDEODRIVER=wayland "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  # The game makes MINAS.DAT once its window is open.
  for _ in $(seq 200); do
    [ -e "$work/run/MINAS.DAT" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at its start"
    sleep 0.05
  done
  [ -e "$work/run/MINAS.DAT" ] || fail "the game did not start within 10 s"
  # Kiosk: the window is full screen, its picture letterboxed in it.
  expected_window=1280x1024
else
  (cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
    fail "the window did not appear within 10 s"
  [ -n "$wid" ] || fail "the window did not appear within 10 s"
  # The largest whole multiple of 640 x 480 that fits the 1280 x 1024 screen.
  expected_window=1280x960
fi
xdotool windowfocus "$wid"
for _ in $(seq 50); do
  [ "$(xdotool getwindowfocus)" = "$((wid))" ] && break
  sleep 0.05
done
[ "$(xdotool getwindowfocus)" = "$((wid))" ] || fail "the window does not get the keyboard focus"

# The window's 4:3 picture area, as the window's present() computes it.
read -r win_w win_h < <(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "${win_w}x${win_h}" = "$expected_window" ] || fail "the window is ${win_w}x${win_h}, not $expected_window"
area_w=$win_w
area_h=$((win_w * 3 / 4))
if [ "$area_h" -gt "$win_h" ]; then
  area_h=$win_h
  area_w=$((win_h * 4 / 3))
fi
area_left=$(((win_w - area_w) / 2))
area_top=$(((win_h - area_h) / 2))

# The window maps its pixel x to native x * 640 / area_w (and y likewise),
# so each native pixel covers a run of at least two window pixels here
# (scale 2 across, 2 or 2.4 down). ImageMagick's -sample takes for native
# pixel n the window pixel floor((n + 0.5) * area / native), which for a
# scale of 2 or more always lies inside n's own run: the sampling is the
# exact inverse of the window's mapping.

# shot NAME HEIGHT: waits until the window shows a picture other than the
# last one taken that stays the same over two screenshots in a row, and
# saves it as OUTPUT_DIR/window/NAME.png at 640 x HEIGHT.
previous_settled=""
shot() {
  local name=$1 height=$2 have_previous=0 deadline=$((SECONDS + 15))
  while :; do
    import -silent -window "$wid" "ppm:$work/current.ppm" || fail "cannot take a screenshot for $name"
    if [ "$have_previous" = 1 ] && cmp -s "$work/current.ppm" "$work/previous.ppm"; then
      if [ -z "$previous_settled" ] || ! cmp -s "$work/current.ppm" "$previous_settled"; then
        break
      fi
    fi
    mv "$work/current.ppm" "$work/previous.ppm"
    have_previous=1
    [ "$SECONDS" -lt "$deadline" ] || fail "no new settled picture for '$name' within 15 s"
    sleep 0.1
  done
  cp "$work/current.ppm" "$work/settled.ppm"
  previous_settled="$work/settled.ppm"
  convert "$work/current.ppm" -crop "${area_w}x${area_h}+${area_left}+${area_top}" +repage \
    -sample "640x${height}!" -strip "png24:$out/window/$name.png"
  echo "screenshot: $name"
}

key() { xdotool key --delay 30 "$@"; }

# --- The run, from the steps that e2e_reference plays too. A game of a
# second or more, so that its clock and its recorded time show something
# that the headless run has to match.
steps=$(realpath "$(dirname "$0")/e2e_steps.txt")
# "José", the name typed, in code page 437 (é is 130), padded to 15
# characters.
jose="4a6f7382$(printf '20%.0s' $(seq 11))"
if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ]; then
  # weston's X11 back end reads its keymap from the X server's layout
  # names when it starts, so the key that xdotool maps for a moment to
  # type a character missing from the layout (é) means nothing to it:
  # here, and in the headless pictures, the name is typed without the
  # accent.
  sed 's/^type José$/type Jose/' "$steps" >"$work/steps.txt"
  steps="$work/steps.txt"
  jose="4a6f7365$(printf '20%.0s' $(seq 11))"
fi
comparisons=()
while read -r -u 3 step rest; do
  case "$step" in
    '' | '#'*) ;;
    key) read -ra names <<<"$rest"; key "${names[@]}" ;;
    type) LC_ALL=C.UTF-8 xdotool type --delay 60 "$rest" ;;
    shot)
      read -r name height references <<<"$rest"
      shot "$name" "$height"
      comparisons+=("$name $references")
      ;;
    clock) sleep 1.1 ;;
    end) ;;
    *) fail "unknown step '$step' in $steps" ;;
  esac
done 3<"$steps"

await_game "after the key at the farewell"
[ "$status" = 0 ] || fail "the game ended with exit code $status, not 0"
echo "exit code 0"

# --- MINAS.DAT: the new record first (its 0 points tie the default's, and
# the newer stands first), then the default one, 22 bytes each.
size=$(stat -c %s "$work/run/MINAS.DAT")
[ "$size" = 44 ] || fail "MINAS.DAT has $size bytes, not 44"
records=$(cd "$work/run" && "$results") || fail "MINAS.DAT cannot be read back"
echo "$records" | sed 's/^/MINAS.DAT: /'
first=$(echo "$records" | sed -n 1p)
second=$(echo "$records" | sed -n 2p)
[ "$(echo "$records" | wc -l)" = 2 ] || fail "MINAS.DAT does not hold two records"
# "Anónimo" (ó is 162) and eight spaces.
anonimo="416ea26e696d6f$(printf '20%.0s' $(seq 8))"
[[ "$first" =~ ^15\ $jose\ ([0-9]+)\ 0\ 0$ ]] || fail "the first record is not José's won game with 0 mines: $first"
game_seconds=${BASH_REMATCH[1]}
[ "$second" = "15 $anonimo 7200 0 0" ] || fail "the second record is not the default one: $second"
[ "$game_seconds" -le 60 ] || fail "the game took $game_seconds s"
echo "the game took $game_seconds s"

# --- The headless pictures of the same run, with the same game time.
mkdir "$work/ref"
(cd "$work/ref" && "$reference" "$steps" "$out/reference" "$game_seconds") || fail "e2e_reference failed"

# same WINDOW_SHOT REFERENCE...: the shot equals one of the references.
same() {
  local name=$1 ref metric
  shift
  for ref in "$@"; do
    metric=$(compare -metric AE "$out/window/$name.png" "$out/reference/$ref.png" null: 2>&1) || true
    if [ "$metric" = 0 ]; then
      echo "same: $name = $ref"
      return 0
    fi
  done
  compare "$out/window/$name.png" "$out/reference/$1.png" "$out/$name-diff.png" 2>/dev/null || true
  fail "the window's $name differs from the headless picture ($metric pixels differ from $1; see $out)"
}

progress=()
for s in $(seq 0 "$game_seconds"); do progress+=("game_progress_$s"); done
for comparison in "${comparisons[@]}"; do
  read -ra references <<<"$comparison"
  name=${references[0]}
  references=("${references[@]:1}")
  [ "${references[0]}" = "game_progress_*" ] && references=("${progress[@]}")
  same "$name" "${references[@]}"
done

if [ -n "$screenshots" ]; then
  mkdir -p "$screenshots"
  cp "$out/window/menu.png" "$screenshots/menu.png"
  cp "$out/window/game_progress.png" "$screenshots/game.png"
  cp "$out/window/best_times.png" "$screenshots/best_times.png"
  echo "screenshots in $screenshots"
fi
echo "PASSED: every screen of the window equals its headless picture"
