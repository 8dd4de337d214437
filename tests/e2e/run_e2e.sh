#!/usr/bin/env bash
# The end-to-end test: plays the real game in a real window under Xvfb,
# driven only from outside with xdotool, in a fresh directory. At every
# screen a screenshot of the window, brought back to the game's native size,
# must equal pixel for pixel the picture that the headless display makes of
# the same screen after the same keys and clicks (e2e_reference). Afterwards
# MINAS.DAT must hold the default record and the two won games.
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
# shellcheck source=steps_run.sh
source "$(dirname "$0")/steps_run.sh"

require_tools Xvfb xdotool xprop import compare convert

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
  require_tools weston xwininfo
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
  deadline=$((SECONDS + STATE_WAIT_S))
  until [ -e "$work/run/MINAS.DAT" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at its start"
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not start within $STATE_WAIT_S s"
    sleep 0.05
  done
  # Kiosk: the window is full screen, its picture letterboxed in it.
  expected_window=1280x1024
else
  (cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout "$STATE_WAIT_S" xdotool search --sync --onlyvisible --name '^minas$' 2>/dev/null | head -n 1) ||
    fail "the window did not appear within $STATE_WAIT_S s"
  [ -n "$wid" ] || fail "the window did not appear within $STATE_WAIT_S s"
  # The largest whole multiple of 640 x 480 that fits the 1280 x 1024 screen.
  expected_window=1280x960
fi
xdotool windowfocus "$wid"
for _ in $(seq 50); do
  [ "$(xdotool getwindowfocus)" = "$((wid))" ] && break
  sleep 0.05
done
[ "$(xdotool getwindowfocus)" = "$((wid))" ] || fail "the window does not get the keyboard focus"

# The window's icon (_NET_WM_ICON: width, height, then one ARGB number a
# pixel) must be the installed 64 x 64 icon, pixel for pixel. Under weston
# the X window is weston's own output, whose icon is weston's.
if [ "${MINAS_E2E_WAYLAND:-0}" != 1 ]; then
  icon_png="$(dirname "$0")/../../data/icons/hicolor/64x64/apps/minas.png"
  xprop -id "$wid" -notype 32c _NET_WM_ICON | tr -d ' ' | sed 's/^_NET_WM_ICON=//' | tr ',' '\n' |
    awk 'NR <= 2 { print; next } { printf "%06x\n", $1 % 16777216 }' >"$work/icon_window.txt"
  {
    echo 64
    echo 64
    convert "$icon_png" -depth 8 rgb:- | od -An -v -tx1 | tr -s ' \n' '\n\n' | grep . | paste -d '' - - -
  } >"$work/icon_installed.txt"
  cmp -s "$work/icon_window.txt" "$work/icon_installed.txt" ||
    fail "the window's icon is not the installed 64 x 64 icon ($(head -c 60 "$work/icon_window.txt" | tr '\n' ' '))"
  echo "window icon: the installed 64 x 64 icon"
fi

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
screenshot_to() { import -silent -window "$wid" "ppm:$1"; }
shot() {
  local name=$1 height=$2
  # weston draws the system's pointer into its output: out of the picture
  # with it while the picture is taken, into the corner below the
  # letterboxed area, then back where the steps left it. Neither move
  # changes anything in the game.
  if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ]; then xdotool mousemove --window "$wid" 1279 1023; fi
  await_new_settled "$name" ppm screenshot_to
  convert "$work/current.ppm" -crop "${area_w}x${area_h}+${area_left}+${area_top}" +repage \
    -sample "640x${height}!" -strip "png24:$out/window/$name.png"
  if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ] && [ -n "${mouse_at:-}" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $mouse_at
    sleep 0.1
  fi
  echo "screenshot: $name"
}

key() { xdotool key --delay 30 "$@"; }
# xdotool types a capital letter that the keymap lacks (Á) as a small one;
# such a letter goes as its Unicode key with Shift held.
type_text() {
  local LC_ALL=C.UTF-8
  local text=$1 chunk="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [[ $c == [[:upper:]] && $c != [A-Z] ]]; then
      [ -z "$chunk" ] || xdotool type --delay 60 "$chunk"
      chunk=""
      key "shift+$(printf 'U%04X' "'$c")"
    else
      chunk+=$c
    fi
  done
  [ -z "$chunk" ] || xdotool type --delay 60 "$chunk"
}

# move X Y [HEIGHT]: the mouse to the middle of the window pixels that show
# pixel (X, Y) of the 640 x HEIGHT picture, so that the window's mapping
# brings it back to that pixel. The pause lets the window handle it before
# the next step, as it would a hand's.
move() {
  local x=$1 y=$2 height=${3:-480}
  mouse_at="$((area_left + (2 * x + 1) * area_w / 1280)) $((area_top + (2 * y + 1) * area_h / (2 * height)))"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $mouse_at
  sleep 0.1
}
click() {
  # Under weston the pointer went to the corner and back for the last
  # screenshot, and on a loaded machine a click after it was now and then
  # lost. The same place again first, with time for weston to pass it on,
  # so that the click lands where the steps put the mouse.
  if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ] && [ -n "${mouse_at:-}" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $mouse_at
    sleep 0.2
  fi
  xdotool click "$1"
  sleep 0.1
}

# --- The run, from the steps that e2e_reference plays too. A game of a
# second or more, so that its clock and its recorded time show something
# that the headless run has to match.
steps=$(realpath "$(dirname "$0")/e2e_steps.txt")
# "Alvaro N", then "úñez" in code page 437 (ú is 163, ñ 164), padded to
# 15 characters: "Álvaro Núñez" as typed, with the letter that code page
# 437 lacks folded.
alvaro="416c7661726f204ea3a4657a$(printf '20%.0s' $(seq 3))"
if [ "${MINAS_E2E_WAYLAND:-0}" = 1 ]; then
  # weston's X11 back end reads its keymap from the X server's layout
  # names when it starts, so the key that xdotool maps for a moment to
  # type a character missing from the layout (Á, ú, ñ) means nothing to it:
  # here, and in the headless pictures, the name is typed without accents.
  sed 's/^type Álvaro Núñez$/type Alvaro Nunez/' "$steps" >"$work/steps.txt"
  steps="$work/steps.txt"
  alvaro="416c7661726f204e756e657a$(printf '20%.0s' $(seq 3))"
fi
play_steps "$steps"

await_game "after the key at the farewell"
[ "$status" = 0 ] || fail "the game ended with exit code $status, not 0"
echo "exit code 0"

check_results_file "$work/run" "$results" "$alvaro"
echo "the games took ${game_seconds[*]} s"

# --- The headless pictures of the same run, with the same game time.
mkdir "$work/ref"
(cd "$work/ref" && "$reference" "$steps" "$out/reference" "${game_seconds[@]}") || fail "e2e_reference failed"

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

compare_shots same

if [ -n "$screenshots" ]; then
  mkdir -p "$screenshots"
  cp "$out/window/menu.png" "$screenshots/menu.png"
  cp "$out/window/game_progress.png" "$screenshots/game.png"
  cp "$out/window/best_times.png" "$screenshots/best_times.png"
  echo "screenshots in $screenshots"
fi
echo "PASSED: every screen of the window equals its headless picture"
