#!/usr/bin/env bash
# Installs what playing needs (compiler, CMake, pkg-config, SDL2, X11
# headers, terminfo and zlib for the terminal), builds the game alone (the release preset, in build-release/)
# and starts it in a window. Quiet: errors and one line. The game keeps
# its best results in MINAS.DAT in the directory it is started from.
#
#   bash tools/play.sh
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 0 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh" play
mkdir -p "$root/build-release"
log="$root/build-release/play.log"
start=$SECONDS
if ! (cd "$root" && cmake --preset release && cmake --build --preset release -j "${MINAS_JOBS:-$(nproc)}" --target minas) \
  >"$log" 2>&1; then
  grep -E -A3 'error|Error' "$log" >&2 || tail -n 30 "$log" >&2
  echo "play.sh: the build failed (the whole log: $log)" >&2
  exit 1
fi
echo "minas built in $((SECONDS - start)) s: build-release/minas"
exec "$root/build-release/minas"
