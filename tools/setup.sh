#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds.
# Usage: tools/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config          # compiler and build
  qt6-base-dev libgl-dev             # Qt 6 Widgets (its CMake files need the GL headers)
  libcanberra-dev sound-theme-freedesktop # system sounds from the desktop's sound theme
  libgtest-dev                       # GoogleTest
  fonts-dejavu-core                  # a font for the offscreen test platform
  util-linux                         # unshare and setpriv for the unwritable-file tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
