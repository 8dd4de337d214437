#!/usr/bin/env bash
# The tests that need directory permissions to bite, which they do not for
# root: run as root, they are run again here as the unprivileged user
# nobody, and must pass there, not skip.
#
#   run_unprivileged.sh RESULTS_TESTS FILTER
#
# Exit codes: 0 passed, 1 failed, 77 skipped (not root, where the tests
# themselves run in full; or no way to become nobody).
set -euo pipefail
tests=$(realpath "$1")
filter=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: $filter runs in full in the results tests themselves"
  exit 77
fi
if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "no setpriv or no user nobody to run $filter as"
  exit 77
fi
as_nobody=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
if ! "${as_nobody[@]}" test -x "$tests"; then
  echo "nobody cannot run $tests (a folder on its way is closed to others)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 0777 "$scratch"
output=$(cd "$scratch" && TMPDIR="$scratch" "${as_nobody[@]}" "$tests" --gtest_filter="$filter" 2>&1) || {
  echo "$output"
  exit 1
}
echo "$output"
if grep -q '\[  SKIPPED \]' <<<"$output" || ! grep -q '\[  PASSED  \]' <<<"$output"; then
  echo "run_unprivileged.sh: $filter did not run in full as nobody" >&2
  exit 1
fi
