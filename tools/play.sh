#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window. The game keeps
# its best results in MINAS.DAT in the directory it is started from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
exec "$root/build/minas"
