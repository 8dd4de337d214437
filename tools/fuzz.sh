#!/usr/bin/env bash
# Builds the results-file fuzz target (clang, libFuzzer, ASan, UBSan) in
# build-fuzz/ (the fuzz preset) and runs it for a bounded time in a scratch
# directory. Any crash, sanitizer report or broken check fails the run; else
# it ends with one line: the inputs run, the time and the new inputs found.
#   FUZZ_SECONDS   how long to fuzz (default 60; 0 fuzzes not at all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
build="$root/build-fuzz"
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz.sh: FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2 ;;
  0) echo "fuzz: skipped (FUZZ_SECONDS=0)"; exit 0 ;;
esac

(cd "$root" && cmake --preset fuzz >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target results_fuzz >/dev/null

# Memory-backed when there is such a place: every input is written,
# flushed and renamed several times.
scratch_base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_base=/dev/shm; fi
work="$(mktemp -d "$scratch_base/minas-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"

# Seeds: no file, a damaged one, one record, a table of 14 (two pages).
printf '' >"$work/corpus/empty"
printf '\x10\x20\x30\x40\x01\x0fxxxxxxxxxxxxxxxxxxxxxxx' >"$work/corpus/damaged"
head -c 28 /dev/urandom >"$work/corpus/one"
head -c $((6 + 14 * 22)) /dev/urandom >"$work/corpus/fourteen"

# The target moves into a directory of its own below TMPDIR: paths absolute.
cd "$work"
set +e
TMPDIR="$work" "$build/tests/fuzz/results_fuzz" -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" >"$work/log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log" >&2
  echo "fuzz.sh: results_fuzz failed (status $status)" >&2
  # Keep what made it fail.
  for f in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -e "$f" ] && cp "$f" "$root/" && echo "kept $(basename "$f") in $root" >&2
  done
  exit "$status"
fi
awk -v s="$seconds" '/^stat::number_of_executed_units:/ { runs = $2 } /^stat::average_exec_per_sec:/ { rate = $2 }
  /^stat::new_units_added:/ { added = $2 }
  END { printf "fuzz: %d inputs in %d s (%d a second, %d new), no crash or sanitizer report\n", runs, s, rate, added }' \
  "$work/log"
