#!/usr/bin/env bash
# The version that the build gives the game (its --version) is the upstream
# part of debian/changelog's newest version, whatever Debian adds around it:
# an epoch, a revision, a binNMU's +bN. A pre-release (~rcN) stays in it.
# Each form is configured for real in a tree that differs from this one only
# in its changelog, and the release check must agree with it too.
#
#   version_forms_test.sh SOURCE_DIR
set -euo pipefail
root=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-version.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The tree: every entry a link to this one's, but for debian/changelog.
mkdir "$work/tree" "$work/tree/debian"
for entry in "$root"/* "$root"/.clang-format; do
  [ -e "$entry" ] || continue
  case "$(basename "$entry")" in debian | build*) continue ;; esac
  ln -s "$entry" "$work/tree/$(basename "$entry")"
done
for entry in "$root"/debian/*; do
  [ "$(basename "$entry")" = changelog ] || ln -s "$entry" "$work/tree/debian/$(basename "$entry")"
done
upstream=$(sed -n '1s/^minas (\([0-9.]*\)).*/\1/p' "$root/debian/changelog")
[ -n "$upstream" ] || { echo "version_forms_test.sh: this tree's changelog has no plain version" >&2; exit 1; }

failures=0
# check DEBIAN_VERSION EXPECTED_VERSION
check() {
  local debian=$1 expected=$2 defines shown
  sed "1s/^minas ([^)]*)/minas ($debian)/" "$root/debian/changelog" >"$work/tree/debian/changelog"
  rm -rf "$work/build"
  if ! cmake -G "Unix Makefiles" -S "$work/tree" -B "$work/build" -DMINAS_TESTS=OFF -DMINAS_BENCH=OFF \
    >"$work/configure.log" 2>&1; then
    echo "FAILED: $debian: the configure step stopped:" >&2
    grep -A4 'Error' "$work/configure.log" | sed 's/^/  /' >&2
    failures=$((failures + 1))
    return
  fi
  # The definition as the compiler gets it, its quotes taken off.
  shown=$(grep -o 'MINAS_VERSION=[^ ]*' "$work/build/CMakeFiles/minas_shell.dir/flags.make" |
    sed 's/^MINAS_VERSION=//; s/[\\"]//g')
  if [ "$shown" != "$expected" ]; then
    echo "FAILED: $debian: the game would say 'minas $shown', not 'minas $expected'" >&2
    failures=$((failures + 1))
  elif ! bash "$root/tests/tools/release_test.sh" "$work/tree" >"$work/release.log" 2>&1 &&
    [ "$expected" = "$upstream" ]; then
    echo "FAILED: $debian: the release check does not take it as $expected:" >&2
    sed 's/^/  /' "$work/release.log" >&2
    failures=$((failures + 1))
  else
    echo "ok: $debian -> minas $shown"
  fi
}

check "$upstream" "$upstream"
check "$upstream-1" "$upstream"
check "1:$upstream-3" "$upstream"
check "$upstream+b1" "$upstream"
check "$upstream-2+b1" "$upstream"
check "$upstream~rc1" "$upstream~rc1"
check "2:$upstream~rc2-1" "$upstream~rc2"

[ "$failures" = 0 ] || exit 1
echo "PASSED"
