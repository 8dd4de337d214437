#!/usr/bin/env bash
# Builds minas in Release (the bench preset) and measures, under Xvfb, what docs/performance.md
# reports: the time from process start to the window and to the first menu
# frame, peak memory, CPU while idle at the menu, the settings screen and
# during a game, the time from a key to its picture in the window, and the
# Google Benchmark figures.
#
#   bash tools/measure.sh [BUILD_DIR]    (default: build-rel)
#
# Everything it measured goes to BUILD_DIR/measure/ and a summary to stdout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-rel}")"
starts=20      # runs for the start-up time
idle_seconds=10

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure.sh needs $tool: run tools/setup.sh" >&2; exit 1; }
done

(cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target minas minas_bench present_probe >/dev/null
out="$build/measure"
rm -rf "$out"
mkdir -p "$out"
minas="$build/minas"

# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"
begin_x_session minas-measure
x_server() { start_xvfb "$1" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }; }

# The median and the largest of numbers, one a line.
median_max() { sort -g | awk '{ v[NR] = $1 } END { printf "median %s, max %s", v[int((NR + 1) / 2)], v[NR] }'; }

# CPU time of a process so far, in clock ticks (utime + stime of
# /proc/PID/stat) and in nanoseconds on the CPU (/proc/PID/schedstat).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

start_game() {
  rm -rf "$work/run"
  mkdir "$work/run"
  (cd "$work/run" && exec "$minas") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^minas$' | head -n 1)
  xdotool windowfocus "$wid"
  sleep 0.5
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# idle NAME: CPU over idle_seconds of the game and of the X server.
idle() {
  local name=$1 t0 n0 x0 t1 n1 x1
  t0=$(ticks "$game_pid") n0=$(cpu_ns "$game_pid") x0=$(cpu_ns "$xvfb_pid")
  sleep "$idle_seconds"
  t1=$(ticks "$game_pid") n1=$(cpu_ns "$game_pid") x1=$(cpu_ns "$xvfb_pid")
  awk -v name="$name" -v t=$((t1 - t0)) -v n=$((n1 - n0)) -v x=$((x1 - x0)) -v s="$idle_seconds" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN {
      printf "%-28s game %.2f %% of a core (%d ticks of 1/%d s in %d s; on CPU %.1f ms), Xvfb %.2f %%\n",
        name, 100 * t / hz / s, t, hz, s, n / 1e6, 100 * x / 1e9 / s }'
}

x_server 1280x1024
{
  echo "== machine"
  lscpu | sed -n '1,/^Model name/p'
  echo "nproc: $(nproc)"
  echo "$(c++ --version | head -n 1)"
  echo "$(dpkg-query -W -f='SDL ${Version}, ' libsdl2-2.0-0 2>/dev/null)$(dpkg-query -W -f='Xvfb ${Version}' xvfb 2>/dev/null)"
  echo "screen 1280x1024 (the window opens at 1280x960)"
} | tee "$out/summary.txt"

# --- Start-up: from just before the shell starts the process to the window
# and to the first frame, each run in a fresh directory (MINAS.DAT made
# anew); peak resident memory once the menu is up.
for i in $(seq "$starts"); do
  rm -rf "$work/run" "$work/probe.log"
  mkdir "$work/run"
  t0=$(date +%s%N)
  (cd "$work/run" && MINAS_PROBE_LOG="$work/probe.log" LD_PRELOAD="$build/present_probe.so" exec "$minas") \
    >"$work/minas.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 400); do
    grep -q '^frame' "$work/probe.log" 2>/dev/null && break
    sleep 0.01
  done
  sleep 0.2
  window=$(awk '$1 == "window" { print $2 }' "$work/probe.log")
  frame=$(awk '$1 == "frame" { print $2 }' "$work/probe.log")
  echo "$(((window - t0) / 1000)) $(((frame - t0) / 1000)) $(hwm_kib "$game_pid")" >>"$out/start.txt"
  stop_game
done
{
  echo "== start-up, $starts runs"
  echo "window mapped (ms): $(awk '{ print $1 / 1000 }' "$out/start.txt" | median_max)"
  echo "first menu frame in the window (ms): $(awk '{ print $2 / 1000 }' "$out/start.txt" | median_max)"
  echo "peak resident at the menu (MiB): $(awk '{ printf "%.1f\n", $3 / 1024 }' "$out/start.txt" | median_max)"
} | tee -a "$out/summary.txt"

# --- Idle CPU, and peak memory over a whole session.
start_game
echo "== idle CPU over $idle_seconds s" | tee -a "$out/summary.txt"
idle "menu" | tee -a "$out/summary.txt"
xdotool key 1
sleep 0.5
idle "settings (cursor blinking)" | tee -a "$out/summary.txt"
xdotool key Return 0 Return
sleep 0.3
xdotool key 4
sleep 0.5
idle "game (clock running)" | tee -a "$out/summary.txt"
# The rest of a session: moves, marks, the spread over the whole board, the
# best-times and help screens.
xdotool key --delay 20 Right Right Down space space Down Return
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key 2
sleep 0.3
xdotool key Return 3
sleep 0.3
xdotool key Return
sleep 0.3
echo "peak resident over a session (MiB): $(awk -v k="$(hwm_kib "$game_pid")" 'BEGIN { printf "%.1f", k / 1024 }')" |
  tee -a "$out/summary.txt"
xdotool key 0
sleep 3
xdotool key Return
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
stop_game

# --- Key to picture, in the real window at two sizes.
echo "== key to presented frame (bench/window_bench.cpp)" | tee -a "$out/summary.txt"
for screen in 1280x1024 3840x2160; do
  x_server "$screen"
  (cd "$work" && "$build/minas_bench" --benchmark_filter='KeyToPresent' --benchmark_format=console) \
    >"$out/latency-$screen.txt" 2>&1
  echo "screen $screen:" | tee -a "$out/summary.txt"
  grep '^BM_' "$out/latency-$screen.txt" | tee -a "$out/summary.txt"
done

# --- The other Google Benchmark figures (no window needed).
echo "== Google Benchmark, 10 repetitions" | tee -a "$out/summary.txt"
(cd "$work" && "$build/minas_bench" --benchmark_filter='-KeyToPresent' --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true) >"$out/benchmarks.txt" 2>&1
grep -E '^BM_.*_(median|cv)' "$out/benchmarks.txt" | tee -a "$out/summary.txt"
echo "(all in $out)"
