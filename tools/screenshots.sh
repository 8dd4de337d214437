#!/usr/bin/env bash
# Remakes docs/screenshots/ (the menu, a game in progress, the best-times
# screen after a won game) with the headless display, whose pictures the
# end-to-end test finds equal, pixel for pixel, to the real window's for
# the same screens. Its clock is fixed, so every run lays the same mines and
# gives the same pixels: the games of tools/screenshot_steps.txt, the one in
# progress at 47 s, the won one in 83 s.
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
mkdir "$work/run"
(cd "$work/run" && "$reference" "$root/tools/screenshot_steps.txt" "$work" 47 83 >/dev/null)

mkdir -p "$out"
cp "$work/game_47.png" "$out/game.png"
# The text screens are 640 x 400 pictures that the window shows at 4:3: the
# README shows them so too, scaled as the window scales (nearest neighbour).
for name in menu best_times; do
  convert "$work/$name.png" -sample '640x480!' -strip "png24:$out/$name.png"
done
echo "screenshots in $out: menu.png game.png best_times.png"
