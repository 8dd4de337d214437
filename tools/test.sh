#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit and screen tests,
# the end-to-end tests in a real window under Xvfb and the web page in
# headless Chromium (all three through ctest), the build of the libraries
# as shared objects that must not use what they do not link, the unit tests
# under AddressSanitizer and UBSan, the Debian
# package (dpkg-buildpackage in a clean copy, lintian, appstreamcli,
# desktop-file-validate, licensecheck) and a bounded fuzz run. A step that
# fails does not stop the steps that do not need it; the summary at the end
# lists every step as passed, failed or not run (and why), and the exit
# code is 1 when any failed.
#
#   bash tools/test.sh
#   MINAS_JOBS     parallel jobs (default: the number of cores)
#   FUZZ_SECONDS   how long to fuzz each target (default 60; 0 fuzzes not at all)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 0 "$@"
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${MINAS_JOBS:-$(nproc)}"
cd "$root"
logs="$(mktemp -d "${TMPDIR:-/tmp}/minas-test.XXXXXX")"
trap 'rm -rf "$logs"' EXIT

declare -A result shows
steps=()
# step NAME NEEDS COMMAND...: runs COMMAND, its output shown and kept, unless
# a step of NEEDS (names with commas between them, or "-" for none) did not
# pass. shows[NAME], a regular expression, picks the lines of its output
# that the summary repeats (default: its last line).
step() {
  local name=$1 needs=$2 need status
  shift 2
  steps+=("$name")
  for need in ${needs//,/ }; do
    [ "$need" = - ] && continue
    if [ "${result[$need]:-}" != passed ]; then
      result[$name]="not run: it needs $need, which ${result[$need]:+did not pass}"
      [ -n "${result[$need]:-}" ] || result[$name]+="is no step"
      return 0
    fi
  done
  echo "== $name: $*"
  set +e
  "$@" 2>&1 | tee "$logs/$name"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" = 0 ]; then result[$name]=passed; else result[$name]="failed (exit $status)"; fi
}

shared_objects() {
  cmake --preset shared-check >/dev/null && cmake --build --preset shared-check -j "$jobs" >/dev/null &&
    echo "every library links with --no-undefined"
}

# The steps, in order. A new one is one line: step NAME NEEDS COMMAND...
shows[tests]='^[0-9]+% tests passed|\((Skipped|Failed|Not Run|Timeout)\)$'
shows[fuzz]='^fuzz'
step setup - bash tools/setup.sh
step build setup bash tools/build.sh
step tests build ctest --preset default -j "$jobs"
step shared-objects setup shared_objects
shows[sanitize]='^[0-9]+% tests passed|\((Failed|Not Run|Timeout)\)$'
step sanitize setup bash -c 'cmake --preset sanitize >/dev/null && cmake --build --preset sanitize -j "$0" >/dev/null && ctest --preset sanitize -j "$0"' "$jobs"
step package setup bash tools/package_check.sh
step fuzz setup bash tools/fuzz.sh

echo
echo "== summary"
failed=0
for name in "${steps[@]}"; do
  echo "$name: ${result[$name]}"
  case "${result[$name]}" in failed*) failed=1 ;; esac
  [ -f "$logs/$name" ] || continue
  if [ -n "${shows[$name]:-}" ]; then
    grep -E -- "${shows[$name]}" "$logs/$name" || true
  else
    grep . "$logs/$name" | tail -n 1 || true
  fi | sed 's/^ */  /'
done
exit "$failed"
