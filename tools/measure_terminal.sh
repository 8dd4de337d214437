#!/usr/bin/env bash
# Measures what docs/performance.md reports of the game in a terminal: the
# bytes of an arrow key, of the running clock and of a new screen, and the
# time from a key to the last byte of its answer on a pseudo-terminal, in
# text, sixel and kitty mode at 80 x 24 and 120 x 40; beside it, in the
# same run and alternating with it, a terminal peer (vim moving its cursor
# with the same keys) on the same kind of pty, so the machine's load of
# the moment shows in both. Each round also names its slowest presses
# (bytes, time run) and times a walk of the arrow across the board.
#
#   bash tools/measure_terminal.sh [BUILD_DIR]    (default: build-rel)
#   MEASURE_RUNS     rounds of each mode and size (default 3)
#   MEASURE_PRESSES  arrow keys a round (default 200)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 1 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-rel}")"
runs="${MEASURE_RUNS:-3}"
presses="${MEASURE_PRESSES:-200}"
command -v vim >/dev/null || { echo "measure_terminal.sh needs vim, the peer" >&2; exit 1; }

(cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-4}" --target minas terminal_measure >/dev/null
text=$(mktemp)
trap 'rm -f "$text"' EXIT
# A page of text whose cursor the peer moves.
for _ in $(seq 40); do printf '%s\n' "la arena del desierto guarda las minas que nadie ha visto"; done >"$text"

for size in 80x24 120x40; do
  for mode in text sixel kitty; do
    for run in $(seq "$runs"); do
      echo "== $mode $size, round $run"
      "$build/terminal_measure" "$build/minas" "$mode" "$presses" "$size"
      "$build/terminal_measure" --peer "$mode" "$presses" "$size" vim -u NONE -N -n "$text"
    done
  done
done
