#!/usr/bin/env bash
# tools/setup.sh against a stand-in apt: what it installs for playing and for
# testing, and that it does not fetch the lists again for an optional
# package the distribution lacks.
#
#   setup_test.sh SETUP_SH
set -euo pipefail
setup=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/lists"

# The stand-ins: installed packages are in $work/installed, those the lists
# offer in $work/available, and every apt-get call goes to $work/apt.log.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for p; do :; done
grep -qx "$p" "$STUB_DIR/installed" && printf 'install ok installed'
exit 0
STUB
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
grep -qx "$2" "$STUB_DIR/available" && printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n' "$2"
exit 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" | sed 's/^-y -qq -o Dpkg::Use-Pty=0 //' >>"$STUB_DIR/apt.log"
STUB
# As root: never sudo, which would find the real apt-get.
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
# npm is there, as on the machines the project runs on (else Debian's
# nodejs and npm are asked for too).
printf '#!/bin/sh\n' >"$work/bin/npm"
chmod +x "$work/bin/"*

failures=0
# check NAME INSTALLED AVAILABLE LISTS_FETCHED ARGS -- EXPECTED_APT_LOG
check() {
  local name=$1 installed=$2 available=$3 fetched=$4 args=$5 expected=$6
  printf '%s\n' $installed >"$work/installed"
  printf '%s\n' $available >"$work/available"
  rm -f "$work/apt.log" "$work/lists/"*
  [ "$fetched" = no ] || touch "$work/lists/deb.debian.org_debian_dists_stable_main_binary-amd64_Packages"
  touch "$work/apt.log"
  # shellcheck disable=SC2086
  STUB_DIR="$work" MINAS_APT_LISTS="$work/lists" PATH="$work/bin:$PATH" bash "$setup" $args >/dev/null
  if [ "$(cat "$work/apt.log")" != "$expected" ]; then
    echo "FAILED: $name: apt-get was called as" >&2
    sed 's/^/  /' "$work/apt.log" >&2
    echo "not as" >&2
    echo "$expected" | sed 's/^/  /' >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

play="build-essential cmake pkg-config libsdl2-dev libx11-dev libncurses-dev zlib1g-dev libspeechd-dev libdbus-1-dev"
tests="libgtest-dev libgmock-dev libbenchmark-dev clang clang-format-14 xvfb xdotool imagemagick x11-utils x11-xkb-utils xauth
       openbox wmctrl dpkg-dev debhelper lintian licensecheck appstream desktop-file-utils faketime python3 git mmdebstrap
       weston libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
       tmux xterm kitty mlterm konsole foot fonts-dejavu-core xfonts-base emscripten node-acorn brotli chromium firefox-esr
       console-setup-linux libxtst-dev libxdamage-dev libxfixes-dev vim
       orca speech-dispatcher at-spi2-core dbus python3-pyatspi fenrir python3-pyte python3-speechd"
everything="$play $tests"

check "a fresh machine, playing: the compiler, CMake and SDL2 alone" "" "$everything libclang-rt-dev" no play \
  "update
install --no-install-recommends $(echo $play)"
check "a fresh machine, testing: everything, and the fuzzing runtime where there is one" "" \
  "$everything libclang-rt-dev" no "" \
  "update
install --no-install-recommends $(echo $everything)
install --no-install-recommends libclang-rt-dev"
check "all there, the fuzzing runtime not in the distribution: apt is not asked" "$everything" "$everything" yes "" ""
check "all there for playing: apt is not asked" "$play" "$everything" yes play ""
check "lists never fetched: fetched once for the optional package, which is not there" "$everything" "$everything" no "" \
  "update"

# A user who is not root, on a machine without sudo: nothing is run, and
# the one line to run as root is said. PATH holds only the stand-ins and
# the few commands the script needs, so a sudo of this machine is not found.
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
mkdir "$work/system"
for command in bash env grep sed basename dirname; do ln -s "$(command -v "$command")" "$work/system/$command"; done
printf '%s\n' $play >"$work/available"
: >"$work/installed"
rm -f "$work/apt.log" "$work/lists/"*
set +e
STUB_DIR="$work" MINAS_APT_LISTS="$work/lists" PATH="$work/bin:$work/system" bash "$setup" play >"$work/out" 2>&1
status=$?
set -e
expected="  apt-get update && apt-get install --no-install-recommends $play"
if [ "$status" != 1 ] || [ -e "$work/apt.log" ] || ! grep -qxF -- "$expected" "$work/out"; then
  echo "FAILED: no root, no sudo: exit code $status, apt-get $([ -e "$work/apt.log" ] && echo called || echo "not called"), and it said:" >&2
  sed 's/^/  /' "$work/out" >&2
  failures=$((failures + 1))
else
  echo "ok: no root, no sudo: the line to run as root, exit code 1"
fi

# Every other script leaves installing to this one, so that what the
# project installs is one list: no script fetches anything of its own.
installers=$(grep -l -E 'apt(-get)? +(-[^ ]+ +)*install|dpkg +-i' "$(dirname "$setup")"/*.sh | grep -v "/setup.sh$" || true)
if [ -n "$installers" ]; then
  echo "FAILED: these scripts install packages of their own: $installers" >&2
  failures=$((failures + 1))
else
  echo "ok: no other script in tools/ installs a package"
fi

[ "$failures" = 0 ] || exit 1
echo "PASSED"
