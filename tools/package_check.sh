#!/usr/bin/env bash
# Builds the Debian package as a distribution would, from debian/ with
# dpkg-buildpackage in a clean copy of the tree (the tracked files and the
# new ones git does not ignore), twice: with nocheck, and with its tests
# under a clock faked 400 days on (faketime), as reproducibility checkers
# build. Then checks it: the two builds give the same packages, the game
# carries none of the test hooks, debian/tests (autopkgtest) pass on the
# unpacked package as autopkgtest runs them, lintian --pedantic on the
# .changes and on the source package (.dsc), appstreamcli on the AppStream
# metadata, desktop-file-validate on the desktop entry, and licensecheck
# against debian/copyright. Any error, warning or note fails the check.
# Last, the source package is built once more in a clean chroot of this
# machine's Debian release (mmdebstrap's buildd variant) with nothing but
# what `apt-get build-dep` installs from Build-Depends: a build dependency
# left out fails there. Where no such chroot can be made (no mmdebstrap, no
# mirror within reach, not Debian) that step is skipped, saying why.
# The package and its .changes are left in build-deb/.
#
#   bash tools/package_check.sh
#   MINAS_JOBS    parallel jobs (default: the number of cores)
#   MINAS_CHROOT  0 leaves out the build in a clean chroot
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 0 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-deb"

for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate licensecheck git faketime nm python3; do
  command -v "$tool" >/dev/null || { echo "package_check.sh needs $tool: run tools/setup.sh" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/minas-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT
version="$(cd "$root" && dpkg-parsechangelog -S Version)"
source="$work/minas-$version"
mkdir "$source"
# What a clone would hold, with the changes not yet committed: no build
# folder, no results file.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$source"

mkdir -p "$out"
rm -f "$out"/minas*
# The source package, from the copy before anything is built in it.
(cd "$work" && dpkg-source -b "minas-$version") >"$out/source.log" 2>&1 ||
  { cat "$out/source.log" >&2; echo "package_check.sh: dpkg-source -b failed" >&2; exit 1; }
# build NAME OPTIONS [COMMAND...]: dpkg-buildpackage in the copy, with
# DEB_BUILD_OPTIONS, under COMMAND; its packages into $work/NAME/.
build() {
  local name=$1 options=$2
  shift 2
  echo "== dpkg-buildpackage -us -uc -b, $name (log: build-deb/build-$name.log)"
  if ! (cd "$source" && DEB_BUILD_OPTIONS="$options parallel=${MINAS_JOBS:-$(nproc)}" "$@" dpkg-buildpackage -us -uc -b) \
    >"$out/build-$name.log" 2>&1; then
    tail -n 40 "$out/build-$name.log" >&2
    echo "package_check.sh: dpkg-buildpackage ($name) failed (all of it in build-deb/build-$name.log)" >&2
    exit 1
  fi
  mkdir "$work/$name"
  mv "$work"/minas*.deb "$work"/minas*.changes "$work"/minas*.buildinfo "$work/$name/"
}
# In the same folder both times, so that nothing but the options differs.
build nocheck nocheck
build tested "" faketime -f +400d
cp "$work"/tested/* "$out/"
changes=$(ls "$out"/minas_*.changes)
deb=$(ls "$out"/minas_*.deb)
echo "package: $deb"

failed=0
problem() {
  echo "package_check.sh: $*" >&2
  failed=1
}

# A build profile changes nothing shipped: the packages of both builds
# (the game's and its debug symbols') are the same to the byte.
for built in "$work"/tested/*.deb; do
  other="$work/nocheck/$(basename "$built")"
  if [ ! -f "$other" ]; then
    problem "$(basename "$built") is built only when the tests run"
  elif ! cmp -s "$built" "$other"; then
    problem "$(basename "$built") differs between the build with tests and the one with nocheck"
  fi
done

# The seams the tests drive the game through are not in the game.
symbols="$work/symbols"
dpkg-deb -x "$(ls "$out"/minas-dbgsym_*.deb)" "$symbols"
hooks=$(find "$symbols" -name '*.debug' -exec nm -C {} + | grep -E 'clearCloseRequest|setClockSource|ClockSource' || true)
[ -z "$hooks" ] || problem "the packaged game carries test hooks: $hooks"

# The packaged game runs from where the package puts it, and passes
# debian/tests as autopkgtest runs them: from the source tree, with the
# package's programs on PATH, a scratch AUTOPKGTEST_TMP for each test.
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
tests=$(sed -n 's/^Tests: *//p' "$root/debian/tests/control")
for test in $tests; do
  scratch=$(mktemp -d "$work/autopkgtest.XXXXXX")
  echo "== debian/tests/$test"
  if ! (cd "$source" && PATH="$unpacked/usr/games:$PATH" AUTOPKGTEST_TMP="$scratch" "debian/tests/$test"); then
    problem "debian/tests/$test failed"
  fi
done
# The AppStream metadata's newest release is this one.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/data/io.github.minasgame.minas.metainfo.xml" | head -n 1)
upstream=$(sed 's/^[0-9]*://; s/+b[0-9]*$//; s/-[^-]*$//' <<<"$version")
[ "$release" = "$upstream" ] || problem "the AppStream metadata's newest release is '$release', debian/changelog's '$upstream'"
# The changelog is signed by the maintainer the package names.
maintainer=$(cd "$root" && dpkg-parsechangelog -S Maintainer)
named=$(sed -n 's/^Maintainer: //p' "$root/debian/control")
[ "$maintainer" = "$named" ] || problem "debian/changelog is signed by '$maintainer', debian/control names '$named'"

# Errors, warnings, notes (-I) and pedantic remarks all fail; the package
# overrides one tag, with its reason (debian/source/lintian-overrides).
for lint in "$changes" "$work/minas_$version.dsc"; do
  if ! lintian --pedantic -I --fail-on error,warning,info,pedantic --tag-display-limit 0 "$lint" \
    2> >(grep -v '^running with root privileges' >&2); then
    problem "lintian found problems in $(basename "$lint")"
  fi
done
if ! appstreamcli validate --no-net --pedantic --explain "$root/data/io.github.minasgame.minas.metainfo.xml"; then
  problem "the AppStream metadata does not validate"
fi
# desktop-file-validate exits 0 on hints and warnings too; any output is a problem.
report=$(desktop-file-validate "$root/data/io.github.minasgame.minas.desktop" 2>&1) || failed=1
if [ -n "$report" ]; then
  echo "$report" >&2
  problem "the desktop entry does not validate"
fi
bash "$root/tools/licence_check.sh" "$source" || problem "licensecheck and debian/copyright disagree"

# chroot_build: the source package built in a fresh chroot, as a build
# daemon builds it. Prints why it was skipped, or fails the check.
chroot_skipped=""
chroot_build() {
  local release inputs="$work/chroot-in" log="$out/build-chroot.log"
  if [ "${MINAS_CHROOT:-1}" = 0 ]; then chroot_skipped="MINAS_CHROOT=0"; return; fi
  command -v mmdebstrap >/dev/null || { chroot_skipped="mmdebstrap is missing (tools/setup.sh installs it)"; return; }
  release=$(. /etc/os-release && [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}")
  [ -n "$release" ] || { chroot_skipped="this machine is not a Debian release with a code name"; return; }
  echo "== the source package in a clean $release chroot (log: build-deb/build-chroot.log)"
  mkdir "$inputs"
  cp "$work/minas_$version.dsc" "$work"/minas_"$version".tar.* "$inputs/"
  cat >"$inputs/build.sh" <<BUILD
set -e
cd /tmp
dpkg-source -x minas_$version.dsc minas
apt-get -y build-dep ./minas
cd minas
DEB_BUILD_OPTIONS=parallel=${MINAS_JOBS:-$(nproc)} dpkg-buildpackage -us -uc -b
BUILD
  # The first hook marks that the chroot was made: a failure before it is
  # the mirror's or the machine's, one after it the package's.
  mkdir "$work/chroot.out"
  if ! mmdebstrap --variant=buildd \
    --customize-hook="touch '$work/chroot.made'" \
    --customize-hook="copy-in $(printf "'%s' " "$inputs"/*) /tmp" \
    --customize-hook='chroot "$1" sh /tmp/build.sh' \
    --customize-hook="cp \"\$1\"/tmp/minas_*.deb '$work/chroot.out/'" \
    "$release" /dev/null </dev/null >"$log" 2>&1; then
    if [ ! -e "$work/chroot.made" ]; then
      chroot_skipped="no $release chroot could be made here: $(grep -E '^E:' "$log" | head -n 1 | cut -c1-160)"
      return
    fi
    tail -n 40 "$log" >&2
    problem "the build in a clean $release chroot failed (all of it in build-deb/build-chroot.log)"
    return
  fi
  echo "built in a clean $release chroot: $(cd "$work/chroot.out" && ls)"
}
chroot_build
[ -z "$chroot_skipped" ] || echo "package_check.sh: the build in a clean chroot skipped: $chroot_skipped"

[ "$failed" = 0 ] && echo "package_check.sh: both builds, debian/tests, lintian, appstreamcli, desktop-file-validate \
and licensecheck are content${chroot_skipped:+ (no clean-chroot build: $chroot_skipped)}${chroot_skipped:- as is the build in a clean chroot}"
exit "$failed"
