#!/usr/bin/env bash
# Every script in tools/ answers -h and --help with its usage and exit code
# 0, and an option it does not know with its usage on standard error and
# exit code 2, doing nothing else either way: the commands that would do
# work (build, install, package, start a display) are stand-ins here that
# note any call.
#
#   help_test.sh TOOLS_DIR
set -euo pipefail
tools=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-help.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
for command in cmake ctest make c++ apt-get apt-cache dpkg-query sudo dpkg-buildpackage dpkg-source lintian \
  licensecheck mmdebstrap faketime convert import Xvfb xdotool weston vim npm em-config emcmake git; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$command" "$work" >"$work/bin/$command"
done
chmod +x "$work/bin/"*

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# run SCRIPT ARGUMENT...: the script from an empty directory; its exit code,
# output and error output in $status, $work/out and $work/err.
run() {
  local script=$1
  shift
  rm -f "$work/calls"
  set +e
  case "$script" in
    *.sh) (cd "$work/run" && PATH="$work/bin:$PATH" timeout 20 bash "$script" "$@") >"$work/out" 2>"$work/err" </dev/null ;;
    *.py) (cd "$work/run" && PATH="$work/bin:$PATH" timeout 20 python3 "$script" "$@") >"$work/out" 2>"$work/err" </dev/null ;;
    *.mjs) (cd "$work/run" && PATH="$work/bin:$PATH" timeout 20 node "$script" "$@") >"$work/out" 2>"$work/err" </dev/null ;;
  esac
  status=$?
  set -e
}
did_nothing() {
  if [ -s "$work/calls" ]; then
    fail "$1 also ran: $(paste -sd ';' "$work/calls")"
  elif [ -n "$(ls -A "$work/run")" ]; then
    fail "$1 wrote $(ls -A "$work/run")"
    rm -rf "${work:?}/run/"* "$work/run/".[!.]* 2>/dev/null || true
  else
    return 0
  fi
  return 1
}

checked=0
for script in "$tools"/*.sh "$tools"/*.py "$tools"/*.mjs; do
  name=$(basename "$script")
  checked=$((checked + 1))
  for option in -h --help; do
    run "$script" "$option"
    if [ "$status" != 0 ]; then
      fail "$name $option: exit code $status, not 0 ($(head -n 2 "$work/err" | paste -sd ' '))"
    elif ! grep -q "$name" "$work/out"; then
      fail "$name $option: no usage naming $name on standard output: $(head -n 2 "$work/out" | paste -sd ' ')"
    elif did_nothing "$name $option"; then
      echo "ok: $name $option"
    fi
  done
  run "$script" --no-such-option
  if [ "$status" != 2 ]; then
    fail "$name --no-such-option: exit code $status, not 2"
  elif ! grep -q "$name" "$work/err"; then
    fail "$name --no-such-option: no usage on standard error"
  elif did_nothing "$name --no-such-option"; then
    echo "ok: $name --no-such-option"
  fi
done
[ "$checked" -ge 10 ] || fail "only $checked scripts found in $tools"

# Without the fonts it is made from, the font generator says where they
# come from instead of failing with a traceback.
run "$tools/make_fonts.py" --fonts-dir "$work/no-fonts" --out-dir "$work/run/fonts"
if [ "$status" != 1 ] || grep -q Traceback "$work/err" || ! grep -q console-setup-linux "$work/err"; then
  fail "make_fonts.py without its fonts: exit code $status: $(paste -sd ' ' "$work/err")"
else
  echo "ok: make_fonts.py without its fonts names console-setup-linux"
fi

[ "$failures" = 0 ] || exit 1
echo "PASSED"
