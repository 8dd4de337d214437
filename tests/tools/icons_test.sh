#!/usr/bin/env bash
# The checked-in icons are the ones tools/make_icons.sh makes from the mark
# tile as it is now: the scalable and the symbolic SVG byte for byte, and
# the 16 x 16 PNG pixel for pixel (when ImageMagick is here to read it).
#
#   icons_test.sh MAKE_ICONS ICONS_DIR
set -euo pipefail
make_icons=$1
icons=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-icons.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
for pair in svg:scalable/apps/minas.svg symbolic:symbolic/apps/minas-symbolic.svg; do
  "$make_icons" "${pair%%:*}" >"$work/icon.svg"
  if cmp -s "$work/icon.svg" "$icons/${pair#*:}"; then
    echo "ok: ${pair#*:}"
  else
    echo "FAILED: ${pair#*:} is not what make_icons ${pair%%:*} makes; run tools/make_icons.sh" >&2
    failed=1
  fi
done
# The symbolic icon is the mark itself: some squares, fewer than the tile's.
squares=$(grep -c '<rect' "$icons/symbolic/apps/minas-symbolic.svg" || true)
[ "$squares" -gt 0 ] || { echo "FAILED: the symbolic icon has no squares" >&2; failed=1; }
if command -v compare >/dev/null; then
  "$make_icons" ppm >"$work/tile.ppm"
  differing=$(compare -metric AE "$work/tile.ppm" "$icons/16x16/apps/minas.png" null: 2>&1 || true)
  if [ "$differing" = 0 ]; then
    echo "ok: 16x16/apps/minas.png"
  else
    echo "FAILED: 16x16/apps/minas.png differs from the tile in $differing pixels" >&2
    failed=1
  fi
fi
exit "$failed"
