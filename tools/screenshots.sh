#!/usr/bin/env bash
# Remakes docs/screenshots/ (the menu, a game in progress, the best-times
# screen) from a run of the end-to-end test in a real window under Xvfb.
#
#   bash tools/screenshots.sh [BUILD_DIR]    (default: build)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 1 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
(cd "$root" && cmake --preset default -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target minas e2e_reference e2e_results
bash "$root/tests/e2e/run_e2e.sh" "$build/minas" "$build/tests/e2e/e2e_reference" \
  "$build/tests/e2e/e2e_results" "$build/tests/e2e/e2e_out" "$root/docs/screenshots"
# The text screens are 640 x 400 pictures that the window shows at 4:3: the
# README shows them so too, scaled as the window scales (nearest neighbour).
for name in menu best_times; do
  convert "$root/docs/screenshots/$name.png" -sample '640x480!' -strip "png24:$root/docs/screenshots/$name.png"
done
