#!/usr/bin/env bash
# Remakes the desktop icons in data/icons/ from the game's own mark tile:
# PNGs scaled up pixel for pixel (nearest neighbour) to the hicolor theme's
# sizes, a scalable SVG of one square a pixel, and the symbolic SVG.
#
#   bash tools/make_icons.sh [BUILD_DIR]    (default: build)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 1 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
(cd "$root" && cmake --preset default -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target make_icons >/dev/null
"$build/make_icons" ppm >"$build/mark_tile.ppm"
for size in 16 32 48 64 128 256; do
  dir="$root/data/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  # -sample replicates each pixel size/16 times; -strip leaves out the time
  # stamps, so that an unchanged tile gives unchanged files.
  convert "$build/mark_tile.ppm" -sample "${size}x${size}" -strip "png24:$dir/minas.png"
  echo "$dir/minas.png"
done
# The page's icons, for a phone's home screen: the tile at 192 and 512, and
# a maskable one whose tile stays inside the middle 60 %, the part that
# every mask shape keeps, on the page's black.
dir="$root/data/icons/web"
mkdir -p "$dir"
for size in 192 512; do
  convert "$build/mark_tile.ppm" -sample "${size}x${size}" -strip "png24:$dir/minas-$size.png"
  echo "$dir/minas-$size.png"
done
convert "$build/mark_tile.ppm" -sample 304x304 -background black -gravity center -extent 512x512 -strip \
  "png24:$dir/minas-maskable-512.png"
echo "$dir/minas-maskable-512.png"
mkdir -p "$root/data/icons/hicolor/scalable/apps" "$root/data/icons/hicolor/symbolic/apps"
"$build/make_icons" svg >"$root/data/icons/hicolor/scalable/apps/minas.svg"
"$build/make_icons" symbolic >"$root/data/icons/hicolor/symbolic/apps/minas-symbolic.svg"
echo "$root/data/icons/hicolor/scalable/apps/minas.svg $root/data/icons/hicolor/symbolic/apps/minas-symbolic.svg"
