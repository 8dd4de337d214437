#!/usr/bin/env bash
# Builds minas in Release (the bench preset) and measures, under Xvfb, what docs/performance.md
# reports: the time from process start to the window and to the first menu
# frame, peak memory, CPU while idle at the menu, the settings screen and
# during a game, the time from a key to its pixels as the X server sees it
# (bench/key_meter.cpp, at 1x, 2x, 4x and 6x window sizes), the CPU of the
# running clock and of the blinking cursor at each size, the in-process
# key-to-frame time and the Google Benchmark figures. Start-up, peak memory
# and idle CPU are also given as ratios to the floor of what an SDL2 window
# costs on the same machine: bench/bare_window.cpp, a window of the same
# size on the window surface that only waits, measured the same way in
# the same run, in turn with the game.
#
#   bash tools/measure.sh [BUILD_DIR [OTHER_MINAS]]    (default: build-rel)
#
# OTHER_MINAS, a minas binary built elsewhere (an earlier version), is
# measured by the key meter, for its CPU and for its start-up the same way,
# for comparison.
# Everything it measured goes to BUILD_DIR/measure/ and a summary to stdout.
#   MEASURE_RUNS    key meter runs at each size (default 3); the summary gives
#                   the median of the runs' medians and of their p99s
#   MEASURE_KEYS    keys a run (default 200)
#   MEASURE_CPU_SECONDS  how long the CPU of the clock and of the cursor is
#                   read at each size (default 20)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 2 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-rel}")"
other="${2:+$(realpath "$2")}"
starts=20      # runs for the start-up time
idle_seconds=10
cpu_seconds="${MEASURE_CPU_SECONDS:-20}" # for the clock and the cursor at each size
runs="${MEASURE_RUNS:-3}"
keys="${MEASURE_KEYS:-200}"
# The X libraries the key meter is built with come with the rest.
bash "$root/tools/setup.sh"

(cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target minas minas_bench present_probe key_meter \
  bare_window >/dev/null
meter="$build/key_meter"
out="$build/measure"
rm -rf "$out"
mkdir -p "$out"
minas="$build/minas"
floor="$build/bare_window"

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

# start_game [BINARY [WINDOW_NAME [ARGUMENT...]]]: in an empty directory,
# focused, at the menu.
start_game() {
  local binary="${1:-$minas}" name="${2:-minas}"
  shift $(($# < 2 ? $# : 2))
  rm -rf "$work/run"
  mkdir "$work/run"
  (cd "$work/run" && exec "$binary" "$@") >"$work/minas.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1)
  xdotool windowfocus "$wid"
  sleep 0.5
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# idle NAME: CPU over idle_seconds of the game and of the X server; the
# game's time on the CPU, in nanoseconds, also in idle_ns.
idle() {
  local name=$1 t0 n0 x0 t1 n1 x1
  t0=$(ticks "$game_pid") n0=$(cpu_ns "$game_pid") x0=$(cpu_ns "$xvfb_pid")
  sleep "$idle_seconds"
  t1=$(ticks "$game_pid") n1=$(cpu_ns "$game_pid") x1=$(cpu_ns "$xvfb_pid")
  idle_ns=$((n1 - n0))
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
# anew); peak resident memory once the menu is up. The floor, and another
# binary when there is one, start in turn with the game, so that all meet
# the same load.
# start_once BINARY FILE [ARGUMENT...]
start_once() {
  local binary=$1 file=$2
  shift 2
  rm -rf "$work/run" "$work/probe.log"
  mkdir "$work/run"
  t0=$(date +%s%N)
  (cd "$work/run" && MINAS_PROBE_LOG="$work/probe.log" LD_PRELOAD="$build/present_probe.so" exec "$binary" "$@") \
    >"$work/minas.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 400); do
    grep -q '^frame' "$work/probe.log" 2>/dev/null && break
    sleep 0.01
  done
  sleep 0.2
  window=$(awk '$1 == "window" { print $2 }' "$work/probe.log")
  frame=$(awk '$1 == "frame" { print $2 }' "$work/probe.log")
  echo "$(((window - t0) / 1000)) $(((frame - t0) / 1000)) $(hwm_kib "$game_pid")" >>"$file"
  stop_game
}
for i in $(seq "$starts"); do
  start_once "$minas" "$out/start.txt"
  start_once "$floor" "$out/start-floor.txt" 1280 960 # the size the game opens at on this screen
  if [ -n "$other" ]; then start_once "$other" "$out/start-other.txt"; fi
done
for file in "$out/start.txt" "$out/start-floor.txt" ${other:+"$out/start-other.txt"}; do
  {
    case "$file" in
      */start.txt) echo "== start-up, $starts runs" ;;
      */start-floor.txt) echo "== start-up, $starts runs, the bare SDL2 window of 1280x960 (bench/bare_window.cpp)" ;;
      *) echo "== start-up, $starts runs, other" ;;
    esac
    echo "window mapped (ms): $(awk '{ print $1 / 1000 }' "$file" | median_max)"
    echo "first menu frame in the window (ms): $(awk '{ print $2 / 1000 }' "$file" | median_max)"
    echo "peak resident at the menu (MiB): $(awk '{ printf "%.1f\n", $3 / 1024 }' "$file" | median_max)"
  } | tee -a "$out/summary.txt"
done

# The median of column COLUMN of FILE.
median_of() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# ratio A B: A / B, to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f times the floor'"'"'s", a / b; else printf "the floor used none" }'; }
{
  echo "== against the floor (the bare SDL2 window), medians of the same $starts runs in turn"
  echo "window mapped: $(ratio "$(median_of "$out/start.txt" 1)" "$(median_of "$out/start-floor.txt" 1)")"
  echo "first frame in the window: $(ratio "$(median_of "$out/start.txt" 2)" "$(median_of "$out/start-floor.txt" 2)")"
  echo "peak resident at the menu: $(ratio "$(median_of "$out/start.txt" 3)" "$(median_of "$out/start-floor.txt" 3)")"
} | tee -a "$out/summary.txt"

# --- Idle CPU, the floor's then the game's, and peak memory over a whole session.
echo "== idle CPU over $idle_seconds s" | tee -a "$out/summary.txt"
start_game "$floor" bare_window 1280 960
# (not through a pipe, which would keep idle_ns in a subshell)
idle "bare SDL2 window (floor)" >"$work/idle.txt"
tee -a "$out/summary.txt" <"$work/idle.txt"
floor_idle_ns=$idle_ns
stop_game
start_game
idle "menu" >"$work/idle.txt"
tee -a "$out/summary.txt" <"$work/idle.txt"
awk -v g="$idle_ns" -v f="$floor_idle_ns" -v r="$(ratio "$idle_ns" "$floor_idle_ns")" 'BEGIN {
  printf "menu on the CPU against the floor: %s (%.1f ms more in the same time)\n", r, (g - f) / 1e6 }' |
  tee -a "$out/summary.txt"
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

# --- Key to pixels as the X server sees it, and the CPU of the clock and of
# the cursor, at four window sizes. The key meter sends each key with XTest
# and times the window's first XDamage notify after it (bench/key_meter.cpp).

# CPU of all threads of a process so far, in nanoseconds on the CPU.
task_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }

# cpu_over NAME: the game's utime + stime and its time on the CPU, and the
# X server's, over cpu_seconds, as milliseconds a second.
cpu_over() {
  local name=$1 t0 n0 x0 t1 n1 x1
  t0=$(ticks "$game_pid") n0=$(task_ns "$game_pid") x0=$(task_ns "$xvfb_pid")
  sleep "$cpu_seconds"
  t1=$(ticks "$game_pid") n1=$(task_ns "$game_pid") x1=$(task_ns "$xvfb_pid")
  awk -v name="$name" -v t=$((t1 - t0)) -v n=$((n1 - n0)) -v x=$((x1 - x0)) -v s="$cpu_seconds" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN {
      printf "%-44s game %.2f ms/s (utime+stime %d ticks of 1/%d s in %d s), on CPU %.2f ms/s; Xvfb %.2f ms/s\n",
        name, 1000 * t / hz / s, t, hz, s, n / 1e6 / s, x / 1e6 / s }'
}

# meter_figures FILE TARGET: "median p99 program-ms X-ms" of its keys.
meter_figures() {
  awk -v t="$2" '$1 == t && $2 == "keys" { print $7, $9, $11, $13 }' "$1"
}

# The median of each column of lines of numbers.
column_medians() {
  awk '{ for (i = 1; i <= NF; ++i) v[i, NR] = $i; n = NF } END {
    for (i = 1; i <= n; ++i) {
      for (r = 1; r <= NR; ++r) {  # insertion sort: a handful of runs
        x = v[i, r] + 0
        for (k = r - 1; k >= 1 && c[k] > x; --k) c[k + 1] = c[k]
        c[k + 1] = x
      }
      printf "%s%s", c[int((NR + 1) / 2)], i < n ? " " : "\n"
    } }'
}

# size_run SCALE SCREEN LABEL BINARY: the cursor's and the clock's CPU, then
# the key meter's runs.
size_run() {
  local scale=$1 screen=$2 label=$3 binary=$4 geometry targets r
  x_server "$screen"
  start_game "$binary"
  xdotool windowmove "$wid" 0 0
  geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { print $2 }')
  echo "$label at ${scale}x: screen $screen, window $geometry" | tee -a "$out/summary.txt"
  xdotool key 1
  sleep 1
  cpu_over "$label ${scale}x settings (cursor blinking)" | tee -a "$out/summary.txt"
  xdotool key Return 0 Return
  sleep 0.5
  xdotool key 4
  sleep 1
  cpu_over "$label ${scale}x game (clock running)" | tee -a "$out/summary.txt"
  targets=(-t "$label,$wid,Right+Left,pid=$game_pid,period=1000")
  for r in $(seq "$runs"); do
    "$meter" keys -n "$keys" --xpid "$xvfb_pid" --csv "$out/keys-$label-${scale}x-$r.csv" "${targets[@]}" \
      >"$out/keys-$label-${scale}x-$r.txt" 2>&1
    meter_figures "$out/keys-$label-${scale}x-$r.txt" "$label" >>"$out/keys-$label-${scale}x.txt"
  done
  echo "$label ${scale}x key -> pixels over $runs runs of $keys keys (medians of the runs): median, p99 (ms); CPU a key: game, X server (ms)" |
    tee -a "$out/summary.txt"
  column_medians <"$out/keys-$label-${scale}x.txt" | tee -a "$out/summary.txt"
  stop_game
}

echo "== key to pixels (bench/key_meter.cpp), and the CPU of the clock and the cursor" | tee -a "$out/summary.txt"
# The method's floor on this machine: a window that answers each key with
# one small fill at once.
x_server 1280x1024
"$meter" echo >"$work/echo.txt" 2>&1 &
echo_pid=$!
for _ in $(seq 100); do
  [ -s "$work/echo.txt" ] && break
  sleep 0.05
done
sleep 0.5
"$meter" keys -n "$keys" -t "echo,$(head -n 1 "$work/echo.txt"),a,pid=$echo_pid" >"$out/keys-echo.txt" 2>&1
kill "$echo_pid" 2>/dev/null || true
wait "$echo_pid" 2>/dev/null || true
echo "key meter's echo window, the floor (ms): $(meter_figures "$out/keys-echo.txt" echo | awk '{ print "median " $1 ", p99 " $2 }')" |
  tee -a "$out/summary.txt"
for size in 1:1000x800 2:2600x1100 4:2600x2000 6:4000x3000; do
  size_run "${size%%:*}" "${size#*:}" minas "$minas"
  if [ -n "$other" ]; then size_run "${size%%:*}" "${size#*:}" other "$other"; fi
done

# --- Key to picture inside the program (its wrapped present), at two sizes.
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
