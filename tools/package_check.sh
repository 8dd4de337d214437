#!/usr/bin/env bash
# Builds the Debian package as a distribution would, from debian/ with
# dpkg-buildpackage in a clean copy of the tree (the tracked files and the
# new ones git does not ignore), and checks it: lintian --pedantic on the
# .changes and on the source package (.dsc), appstreamcli on the AppStream metadata, desktop-file-validate on
# the desktop entry, licensecheck against debian/copyright, and the
# packaged game's --version against debian/changelog. Any error, warning or
# unexplained note fails the check. The package and its .changes are left
# in build-deb/.
#
#   bash tools/package_check.sh
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-deb"

for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate licensecheck git; do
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
echo "== dpkg-buildpackage -us -uc -b (log: build-deb/build.log)"
if ! (cd "$source" && DEB_BUILD_OPTIONS="parallel=${MINAS_JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b) \
  >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package_check.sh: dpkg-buildpackage failed (all of it in build-deb/build.log)" >&2
  exit 1
fi
cp "$work"/minas*.deb "$work"/minas*.changes "$work"/minas*.buildinfo "$out/"
changes=$(ls "$out"/minas_*.changes)
deb=$(ls "$out"/minas_*.deb)
echo "package: $deb"

failed=0
problem() {
  echo "package_check.sh: $*" >&2
  failed=1
}

# The packaged game runs from where the package puts it, and says the
# changelog's version.
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
answer="$("$unpacked/usr/games/minas" --version | head -n 1)"
[ "$answer" = "minas $version" ] || problem "/usr/games/minas --version says '$answer', not 'minas $version'"
# The AppStream metadata's newest release is this one.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/data/io.github.minasgame.minas.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || problem "the AppStream metadata's newest release is '$release', debian/changelog's '$version'"
# The changelog is signed by the maintainer the package names.
maintainer=$(cd "$root" && dpkg-parsechangelog -S Maintainer)
named=$(sed -n 's/^Maintainer: //p' "$root/debian/control")
[ "$maintainer" = "$named" ] || problem "debian/changelog is signed by '$maintainer', debian/control names '$named'"

# Errors, warnings, notes (-I) and pedantic remarks all fail. The one tag
# the package overrides is explained in debian/minas.lintian-overrides.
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

[ "$failed" = 0 ] && echo "package_check.sh: dpkg-buildpackage, lintian, appstreamcli, desktop-file-validate and licensecheck are content"
exit "$failed"
