#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit and screen tests,
# the end-to-end test in a real window under Xvfb, the build of the libraries
# as shared objects that must not use what they do not link, the Debian
# package and its metadata (lintian, appstreamcli, desktop-file-validate),
# and a bounded fuzz run.
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${MINAS_JOBS:-$(nproc)}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
cd "$root"
ctest --preset default -j "$jobs"
echo "== libraries as shared objects (--no-undefined)"
cmake --preset shared-check >/dev/null
cmake --build --preset shared-check -j "$jobs" >/dev/null
bash "$root/tools/package_check.sh"
bash "$root/tools/fuzz.sh"
