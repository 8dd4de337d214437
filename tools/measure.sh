#!/usr/bin/env bash
# Builds minas in Release (the bench preset) and measures, under Xvfb, what docs/performance.md
# reports: the time from process start to the window and to the first menu
# frame, peak memory, CPU while idle at the menu, the settings screen and
# during a game, the time from a key to its pixels as the X server sees it
# (bench/key_meter.cpp, at 1x, 2x, 4x and 6x window sizes, beside GNOME
# Mines at 1280 x 960),
# the CPU of the running clock and of the blinking cursor at each size, the
# in-process key-to-frame time and the Google Benchmark figures.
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
# What only measuring needs: the X libraries the key meter is built with, and the
# desktop minesweeper it is compared with.
bash "$root/tools/setup.sh"
measure_packages=(libx11-dev libxtst-dev libxdamage-dev libxfixes-dev gnome-mines)
missing=()
for p in "${measure_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq install --no-install-recommends "${missing[@]}"
fi

(cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j "${MINAS_JOBS:-$(nproc)}" --target minas minas_bench present_probe key_meter >/dev/null
meter="$build/key_meter"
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

# start_game [BINARY]: in an empty directory, focused, at the menu.
start_game() {
  local binary="${1:-$minas}"
  rm -rf "$work/run"
  mkdir "$work/run"
  (cd "$work/run" && exec "$binary") >"$work/minas.log" 2>&1 &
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
# anew); peak resident memory once the menu is up. With another binary the
# two start in turn, so that both meet the same load.
start_once() {
  local binary=$1 file=$2
  rm -rf "$work/run" "$work/probe.log"
  mkdir "$work/run"
  t0=$(date +%s%N)
  (cd "$work/run" && MINAS_PROBE_LOG="$work/probe.log" LD_PRELOAD="$build/present_probe.so" exec "$binary") \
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
  if [ -n "$other" ]; then start_once "$other" "$out/start-other.txt"; fi
done
for file in "$out/start.txt" ${other:+"$out/start-other.txt"}; do
  {
    echo "== start-up, $starts runs$([ "$file" = "$out/start.txt" ] || echo ", other")"
    echo "window mapped (ms): $(awk '{ print $1 / 1000 }' "$file" | median_max)"
    echo "first menu frame in the window (ms): $(awk '{ print $2 / 1000 }' "$file" | median_max)"
    echo "peak resident at the menu (MiB): $(awk '{ printf "%.1f\n", $3 / 1024 }' "$file" | median_max)"
  } | tee -a "$out/summary.txt"
done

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

start_mines() {
  NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory /usr/games/gnome-mines >"$work/mines.log" 2>&1 &
  mines_pid=$!
  mines_wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Mines$' | head -n 1)
  xdotool windowsize "$mines_wid" 1280 960
  xdotool windowmove "$mines_wid" 1300 0
  xdotool windowfocus "$mines_wid"
  sleep 0.5
  xdotool key Return  # the first board size on offer: a new game, its first cell focused
  sleep 1.5
}

# size_run SCALE SCREEN LABEL BINARY: the cursor's and the clock's CPU, then
# the key meter's runs; at 2x GNOME Mines takes part in the same runs.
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
  if [ "$scale" = 2 ] && [ "$label" = minas ]; then
    start_mines
    echo "GNOME Mines: window $(xdotool getwindowgeometry "$mines_wid" | awk '/Geometry/ { print $2 }')" |
      tee -a "$out/summary.txt"
    targets+=(-t "mines,$mines_wid,Right+Left,pid=$mines_pid,period=0")
  fi
  for r in $(seq "$runs"); do
    "$meter" keys -n "$keys" --xpid "$xvfb_pid" --csv "$out/keys-$label-${scale}x-$r.csv" "${targets[@]}" \
      >"$out/keys-$label-${scale}x-$r.txt" 2>&1
    meter_figures "$out/keys-$label-${scale}x-$r.txt" "$label" >>"$out/keys-$label-${scale}x.txt"
    if [ -n "${mines_pid:-}" ]; then
      meter_figures "$out/keys-$label-${scale}x-$r.txt" mines >>"$out/keys-mines.txt"
    fi
  done
  echo "$label ${scale}x key -> pixels over $runs runs of $keys keys (medians of the runs): median, p99 (ms); CPU a key: game, X server (ms)" |
    tee -a "$out/summary.txt"
  column_medians <"$out/keys-$label-${scale}x.txt" | tee -a "$out/summary.txt"
  if [ -n "${mines_pid:-}" ]; then
    echo "GNOME Mines 1280x960, the same runs:" | tee -a "$out/summary.txt"
    column_medians <"$out/keys-mines.txt" | tee -a "$out/summary.txt"
    kill "$mines_pid" 2>/dev/null || true
    wait "$mines_pid" 2>/dev/null || true
    mines_pid=""
  fi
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
