#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit and screen tests,
# the end-to-end test in a real window under Xvfb, and a bounded fuzz run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
if [ -f "$root/tools/fuzz.sh" ]; then
  bash "$root/tools/fuzz.sh"
fi
