#!/usr/bin/env bash
# Configures and builds minas in build/ (the default preset).
#
#   bash tools/build.sh
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 0 "$@"

cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "${MINAS_JOBS:-$(nproc)}"
