#!/usr/bin/env bash
# Builds the Debian package as a distribution would (Debian's build flags,
# the programs in /usr/games) in build-deb/, and checks it: lintian
# --pedantic on the .deb, appstreamcli on the AppStream metadata and
# desktop-file-validate on the desktop entry. Any error, warning or
# unexplained note fails the check.
#
#   bash tools/package_check.sh      (the debian preset, in build-deb/)
#   MINAS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-deb"

for tool in lintian appstreamcli desktop-file-validate dpkg-buildflags cpack; do
  command -v "$tool" >/dev/null || { echo "package_check.sh needs $tool: run tools/setup.sh" >&2; exit 1; }
done

# The hardening and reproducibility flags Debian builds with; from the
# source folder, so that -ffile-prefix-map takes out the path of the tree.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
       -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
cmake --preset debian "${flags[@]}" >/dev/null
cmake --build --preset debian -j "${MINAS_JOBS:-$(nproc)}" >/dev/null
rm -f "$build"/minas_*.deb
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/minas_*.deb)
echo "package: $deb"

# The packaged game runs from where the package puts it.
unpacked="$(mktemp -d "${TMPDIR:-/tmp}/minas-deb.XXXXXX")"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
version="$(dpkg-deb -f "$deb" Version)"
answer="$("$unpacked/usr/games/minas" --version | head -n 1)"
if [ "$answer" != "minas ${version%-*}" ]; then
  echo "package_check.sh: /usr/games/minas --version says '$answer', not 'minas ${version%-*}'" >&2
  exit 1
fi

failed=0
# Errors, warnings, notes (-I) and pedantic remarks all fail. The one tag
# the package overrides is explained in data/debian/lintian-overrides.
if ! lintian --pedantic -I --fail-on error,warning,info,pedantic --tag-display-limit 0 "$deb" 2> >(grep -v '^running with root privileges' >&2); then
  echo "package_check.sh: lintian found problems" >&2
  failed=1
fi
if ! appstreamcli validate --no-net --pedantic --explain "$root/data/io.github.minasgame.minas.metainfo.xml"; then
  echo "package_check.sh: the AppStream metadata does not validate" >&2
  failed=1
fi
# desktop-file-validate exits 0 on hints and warnings too; any output is a problem.
report=$(desktop-file-validate "$root/data/io.github.minasgame.minas.desktop" 2>&1) || failed=1
if [ -n "$report" ]; then
  echo "$report" >&2
  echo "package_check.sh: the desktop entry does not validate" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "package_check.sh: lintian, appstreamcli and desktop-file-validate are content"
exit "$failed"
