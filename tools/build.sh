#!/usr/bin/env bash
# Configures and builds minas in build/ (the default preset).
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "${MINAS_JOBS:-$(nproc)}"
