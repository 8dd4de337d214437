#!/usr/bin/env bash
# Installs what minas needs, on Debian or Ubuntu. Uses sudo when not run as
# root; installs nothing that is already there.
#
#   bash tools/setup.sh         building, playing, every test, packaging
#   bash tools/setup.sh play    only building and playing the game
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 1 "$@"

# The formatter whose layout the format test checks: another major version
# lays the same code out otherwise (tests/tools/format_test.sh reads the
# version here).
formatter=clang-format-14
play=(build-essential cmake pkg-config libsdl2-dev libx11-dev libncurses-dev zlib1g-dev
      # The window's voice: speech-dispatcher, and the session's D-Bus that
      # says whether a screen reader runs.
      libspeechd-dev libdbus-1-dev)
tests=(libgtest-dev libgmock-dev libbenchmark-dev clang "$formatter" xvfb xdotool imagemagick x11-utils x11-xkb-utils xauth
       openbox wmctrl
       # The Debian package: its build and its checks, and the clean chroot
       # it is built in once more.
       dpkg-dev debhelper lintian licensecheck appstream desktop-file-utils faketime python3 git mmdebstrap
       # The end-to-end run under Wayland: weston nested in Xvfb, and the
       # EGL and GL libraries through which SDL makes its window surface there.
       weston libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
       # The terminal's end-to-end runs: tmux, and xterm and mlterm (sixel),
       # kitty and konsole (kitty's graphics protocol) under Xvfb, foot
       # (sixel) under weston.
       tmux xterm kitty mlterm konsole foot
       # A font with the text board's shades and arrows, for xterm; xterm's
       # own bitmap fonts (fixed), with which it shows sixel as a VT340.
       fonts-dejavu-core xfonts-base
       # The web page: its build, its brotli copies, and the browsers its
       # tests run in.
       emscripten node-acorn brotli chromium firefox-esr
       # The tools: the VGA fonts that make_fonts.py reads, the X libraries of
       # measure.sh's key meter, measure_terminal.sh's peer.
       console-setup-linux libxtst-dev libxdamage-dev libxfixes-dev vim
       # What a player who only hears gets: the page read by Orca, the window
       # speaking, both through speech-dispatcher, on a desktop session of
       # the tests' own (a session bus, the accessibility bus).
       orca speech-dispatcher at-spi2-core dbus python3-pyatspi
       # The terminal read by the console reader fenrir, its terminal
       # emulation and its speech-dispatcher client.
       fenrir python3-pyte python3-speechd)
# The web page's tests run under Node.js with npm; the machine may bring its
# own.
command -v npm >/dev/null || tests+=(nodejs npm)
# The fuzzing runtime has its own package on some releases; elsewhere it
# comes with clang.
optional=(libclang-rt-dev)

case "${1:-all}" in
  play) packages=("${play[@]}") optional=() ;;
  all) packages=("${play[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [play]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# The package lists know the package and have a version of it to install.
available() { apt-cache policy "$1" 2>/dev/null | grep -q 'Candidate: [^(]'; }
# MINAS_APT_LISTS: where apt keeps its lists (tests/tools/setup_test.sh
# points it elsewhere).
lists_fetched() { compgen -G "${MINAS_APT_LISTS:-/var/lib/apt/lists}/*Packages*" >/dev/null; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
optional_missing=()
for p in "${optional[@]}"; do
  installed "$p" && continue
  # One that the distribution does not have is not asked for again: only
  # lists never fetched are fetched for it.
  if lists_fetched && ! available "$p"; then continue; fi
  optional_missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup.sh: installing needs root, and this user has no sudo. As root, run:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]} ${optional_missing[*]}" |
    sed 's/ *$//' >&2
  exit 1
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o Dpkg::Use-Pty=0)
"${apt[@]}" update
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install --no-install-recommends "${missing[@]}" >/dev/null
fi
for p in "${optional_missing[@]}"; do
  if available "$p"; then
    echo "Installing: $p"
    "${apt[@]}" install --no-install-recommends "$p" >/dev/null
  fi
done
