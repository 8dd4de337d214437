#!/usr/bin/env bash
# tools/screenshots.sh gives the same pixels on every run, and the pictures
# in docs/screenshots/ (the README's and the AppStream metadata's) are the
# ones it makes now.
#
#   screenshots_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$(realpath "$1")
build=$(realpath "$2")
command -v convert >/dev/null || { echo "SKIPPED: ImageMagick's convert is missing (tools/setup.sh installs it)" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-screenshots-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$root/tools/screenshots.sh" "$build" "$work/first" >/dev/null
bash "$root/tools/screenshots.sh" "$build" "$work/second" >/dev/null
failed=0
for name in menu game best_times; do
  if ! cmp -s "$work/first/$name.png" "$work/second/$name.png"; then
    echo "FAILED: two runs made different $name.png" >&2
    failed=1
  elif ! cmp -s "$work/first/$name.png" "$root/docs/screenshots/$name.png"; then
    echo "FAILED: docs/screenshots/$name.png is not what tools/screenshots.sh makes now; run it" >&2
    failed=1
  else
    echo "ok: $name.png, the same twice and in docs/screenshots/"
  fi
done
exit "$failed"
