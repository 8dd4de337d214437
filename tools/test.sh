#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit and screen tests,
# the end-to-end tests in a real window under Xvfb and the web page in
# headless Chromium (all three through ctest), the build of the libraries
# as shared objects that must not use what they do not link, the unit tests
# under AddressSanitizer and UBSan, the Debian package (dpkg-buildpackage in
# a clean copy, lintian, appstreamcli, desktop-file-validate, licensecheck)
# and a bounded fuzz run. Ends with a summary of them all.
#   MINAS_JOBS     parallel jobs (default: the number of cores)
#   FUZZ_SECONDS   how long to fuzz each target (default 60; 0 fuzzes not at all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${MINAS_JOBS:-$(nproc)}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
cd "$root"
log="$(mktemp "${TMPDIR:-/tmp}/minas-test.XXXXXX")"
trap 'rm -f "$log"' EXIT
summary=()

set +e
ctest --preset default -j "$jobs" | tee "$log"
status=${PIPESTATUS[0]}
set -e
summary+=("tests: $(grep -E '^[0-9]+% tests passed' "$log" || echo 'ctest did not finish')")
if grep -q '(Skipped)$' "$log"; then
  summary+=("  skipped: $(grep '(Skipped)$' "$log" | sed 's/^[^-]*- //; s/ (Skipped)$//' | paste -sd ' ')")
fi
if [ "$status" = 0 ]; then
  echo "== libraries as shared objects (--no-undefined)"
  cmake --preset shared-check >/dev/null
  cmake --build --preset shared-check -j "$jobs" >/dev/null
  summary+=("shared objects: every library links with --no-undefined")
  echo "== unit tests under AddressSanitizer and UBSan (the sanitize preset)"
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$jobs" >/dev/null
  set +e
  ctest --preset sanitize -j "$jobs" | tee "$log"
  sanitized=${PIPESTATUS[0]}
  set -e
  summary+=("sanitizers: $(grep -E '^[0-9]+% tests passed' "$log" || echo 'ctest did not finish')")
  [ "$sanitized" = 0 ] || status=$sanitized
  bash "$root/tools/package_check.sh" | tee "$log"
  summary+=("package: $(tail -n 1 "$log" | sed 's/^package_check.sh: //')")
  bash "$root/tools/fuzz.sh" | tee "$log"
  mapfile -t fuzzed < <(grep '^fuzz' "$log")
  summary+=("${fuzzed[@]}")
fi

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$status"
