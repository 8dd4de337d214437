#!/usr/bin/env bash
# Installs what building, playing and testing minas need, on Debian or Ubuntu.
# Uses sudo when not run as root; installs nothing that is already there.
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev
          clang xvfb xdotool imagemagick x11-utils xauth
          # The end-to-end run under Wayland: weston nested in Xvfb, and the
          # EGL and GL libraries through which SDL makes its window surface there.
          weston libegl1 libegl-mesa0 libgl1-mesa-dri libgles2)
# The fuzzing runtime has its own package on Debian; elsewhere it comes with clang.
optional=(libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
optional_missing=()
for p in "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  # Not known here (the list may not be fetched yet): try it once anyway.
  optional_missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o Dpkg::Use-Pty=0)
"${apt[@]}" update
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install --no-install-recommends "${missing[@]}"
fi
for p in "${optional_missing[@]}"; do
  "${apt[@]}" install --no-install-recommends "$p" 2>/dev/null || true
done
