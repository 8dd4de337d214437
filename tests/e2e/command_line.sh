#!/usr/bin/env bash
# The real binary's command line: --help and --version answer without a
# window (no DISPLAY is given) and leave the directory they run in empty;
# --terminal without a terminal fails; anything else is a usage error with
# exit code 2.
#
#   command_line.sh MINAS VERSION
set -euo pipefail
minas=$(realpath "$1")
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# expect ARGS... -- CODE STDOUT_FIRST_LINE STDERR_FIRST_LINE
expect() {
  local args=()
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  shift
  local code=$1 out_line=$2 err_line=$3 status=0
  (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$minas" "${args[@]}") \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" = "$code" ] || fail "minas ${args[*]}: exit code $status, not $code"
  [ "$(head -n 1 "$work/out")" = "$out_line" ] || fail "minas ${args[*]}: stdout begins '$(head -n 1 "$work/out")'"
  [ "$(head -n 1 "$work/err")" = "$err_line" ] || fail "minas ${args[*]}: stderr begins '$(head -n 1 "$work/err")'"
  [ -z "$(ls -A "$work/run")" ] || fail "minas ${args[*]} left files behind: $(ls -A "$work/run" | tr '\n' ' ')"
  echo "minas ${args[*]}: exit $status"
}

expect --help -- 0 "Usage: minas [--terminal | --window [--voz] | --lector] [--help | --version]" ""
expect -h -- 0 "Usage: minas [--terminal | --window [--voz] | --lector] [--help | --version]" ""
expect --version -- 0 "minas $version" ""
expect --frobnicate -- 2 "" "minas: unknown option '--frobnicate'"
expect extra -- 2 "" "minas: unexpected argument 'extra'"
grep -qxF "Usage: minas [--terminal | --window [--voz] | --lector] [--help | --version]" "$work/err" || fail "no usage line after an unexpected argument"
expect --terminal --window -- 2 "" "minas: --terminal, --window and --lector exclude each other"
# Standard input and output are no terminal here.
expect --terminal -- 1 "" "minas: cannot play in the terminal: standard input and output are not a terminal."

# Help into a full device is an error, not a silent success.
if [ -w /dev/full ]; then
  status=0
  (cd "$work/run" && env -u DISPLAY "$minas" --help >/dev/full 2>/dev/null) || status=$?
  [ "$status" = 1 ] || fail "minas --help >/dev/full: exit code $status, not 1"
fi

[ "$failures" = 0 ] || exit 1
echo "PASSED"
