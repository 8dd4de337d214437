#!/usr/bin/env bash
# Builds the fuzz targets of the results file and of the terminal's input
# (clang, libFuzzer, ASan, UBSan) in build-fuzz/ (the fuzz preset) and runs
# each for a bounded time in a scratch directory. Any crash, sanitizer
# report or broken check fails the run; else each ends with one line: the
# inputs run, the time and the new inputs found.
#
#   bash tools/fuzz.sh
#   FUZZ_SECONDS   how long to fuzz each target (default 60; 0 fuzzes not at all)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 0 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
build="$root/build-fuzz"
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz.sh: FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
  0) echo "fuzz: skipped (FUZZ_SECONDS=0)"; exit 0 ;;
esac

(cd "$root" && cmake --preset fuzz >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target results_fuzz terminal_input_fuzz >/dev/null

# Memory-backed when there is such a place: every input is written,
# flushed and renamed several times.
scratch_base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_base=/dev/shm; fi
work="$(mktemp -d "$scratch_base/minas-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Seeds of the results file: no file, a damaged one, one record, a table of
# 14 (two pages).
mkdir -p "$work/results/corpus"
printf '' >"$work/results/corpus/empty"
printf '\x10\x20\x30\x40\x01\x0fxxxxxxxxxxxxxxxxxxxxxxx' >"$work/results/corpus/damaged"
head -c 28 /dev/urandom >"$work/results/corpus/one"
head -c $((6 + 14 * 22)) /dev/urandom >"$work/results/corpus/fourteen"

# Seeds of the terminal's input (a settings byte first): keys, kitty keys,
# mouse reports, the capability replies, strings.
mkdir -p "$work/terminal_input/corpus"
printf '\x00Pepe\r\x1b[A\x1bOB\x1b[5~\x1b[1;5C\x1ba\xc3\x91\x1b' >"$work/terminal_input/corpus/keys"
printf '\x00\x1b[97;5u\x1b[38::49;;38u\x1b[99;5u\x1b[57414u\x1b[97;1:3u' >"$work/terminal_input/corpus/kitty"
printf '\x01\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;3;4M\x1b[<2;1;1m\x1b[<64;1;1M' >"$work/terminal_input/corpus/mouse"
printf '\x02\x1b[?1;0;256S\x1b[4;480;640t\x1b[?1016;2$y\x1b[?0u\x1b_Gi=31;OK\x1b\\\x1b[?63;1;4c' \
  >"$work/terminal_input/corpus/replies"
printf '\x03\x1b]11;rgb:0000/0000/0000\x07\x1bP1$r0m\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\\x18' >"$work/terminal_input/corpus/strings"

# fuzz NAME: runs NAME_fuzz in a directory of its own; any failure keeps
# what made it fail and ends the run.
fuzz() {
  local name=$1 dir="$work/$1" status
  # The target moves into a directory of its own below TMPDIR: paths absolute.
  cd "$dir"
  set +e
  TMPDIR="$dir" "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$dir/corpus" >"$dir/log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$dir/log" >&2
    echo "fuzz.sh: ${name}_fuzz failed (status $status)" >&2
    for f in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -e "$f" ] && cp "$f" "$root/" && echo "kept $(basename "$f") in $root" >&2
    done
    exit "$status"
  fi
  awk -v s="$seconds" -v n="$name" '/^stat::number_of_executed_units:/ { runs = $2 }
    /^stat::average_exec_per_sec:/ { rate = $2 } /^stat::new_units_added:/ { added = $2 }
    END { printf "fuzz %s: %d inputs in %d s (%d a second, %d new), no crash or sanitizer report\n", n, runs, s, rate, added }' \
    "$dir/log"
}

fuzz results
fuzz terminal_input
