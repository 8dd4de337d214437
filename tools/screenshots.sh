#!/usr/bin/env bash
# Remakes docs/screenshots/ (the menu, a game in progress, the best-times
# screen) with the headless display, whose pictures the end-to-end test
# finds equal, pixel for pixel, to the real window's for the same screens.
# Its clock is fixed, so every run gives the same pixels: the menu and the
# best-times screen come from the end-to-end test's own steps
# (tests/e2e/e2e_steps.txt, its two games taken as 2 s and 1 s), the game
# in progress from tools/screenshot_steps.txt (99 mines, at 47 s).
#
#   bash tools/screenshots.sh [BUILD_DIR [OUTPUT_DIR]]
#                             (default: build, docs/screenshots)
#
# A BUILD_DIR not yet configured is configured with the default preset.
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 2 "$@"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
out="$(realpath -m "${2:-$root/docs/screenshots}")"
[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset default -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target e2e_reference >/dev/null
reference="$build/tests/e2e/e2e_reference"

work="$(mktemp -d "${TMPDIR:-/tmp}/minas-screenshots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/e2e" "$work/game" "$work/e2e/run" "$work/game/run"
(cd "$work/e2e/run" && "$reference" "$root/tests/e2e/e2e_steps.txt" "$work/e2e" 2 1 >/dev/null)
(cd "$work/game/run" && "$reference" "$root/tools/screenshot_steps.txt" "$work/game" 47 >/dev/null)

mkdir -p "$out"
cp "$work/game/game_47.png" "$out/game.png"
# The text screens are 640 x 400 pictures that the window shows at 4:3: the
# README shows them so too, scaled as the window scales (nearest neighbour).
for name in menu best_times; do
  convert "$work/e2e/$name.png" -sample '640x480!' -strip "png24:$out/$name.png"
done
echo "screenshots in $out: menu.png game.png best_times.png"
