#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds.
# Usage: tools/setup.sh [build-dir] [extra cmake arguments...]
#        tools/setup.sh --packages-only
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config          # compiler and build
  qt6-base-dev libgl-dev             # Qt 6 Widgets (its CMake files need the GL headers)
  libcanberra-dev sound-theme-freedesktop # system sounds from the desktop's sound theme
  libgtest-dev                       # GoogleTest
  fonts-dejavu-core                  # a font for the offscreen test platform
  fonts-liberation2                  # faces metric-compatible with the designer's, so texts keep their sizes
  clang-format                       # the formatting check, tools/check_format.sh
  util-linux                         # unshare and setpriv for the unwritable-file tests
  xterm                              # a terminal for the console programs started from page 10 where the desktop has none
  clang libclang-rt-14-dev           # the second compiler, with its sanitizer runtimes (CI's sanitizer run, the fuzz targets)
  libxcb1-dev                        # the About box's window-manager hints (a title bar without buttons)
  xvfb x11-utils                     # an X server for the AT-SPI tests and the real-xterm start test; xwininfo and xprop read their windows
  dbus-daemon dbus-x11 at-spi2-core  # the AT-SPI tests' session bus (dbus-run-session) and the accessibility bus and registry
  python3-pyatspi gir1.2-atspi-2.0   # the AT-SPI tests read the program as a screen reader does (system python)
)

bash tools/install_packages.sh "${packages[@]}"
[ "${1:-}" != --packages-only ] || exit 0

build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
