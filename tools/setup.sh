#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds.
# Usage: tools/setup.sh [build-dir] [extra cmake arguments...]
#            everything: the programs, the tests, benchmarks as configured
#        tools/setup.sh --programs [build-dir] [extra cmake arguments...]
#            only what the two programs need: their packages, and the two
#            programs alone built (a new build folder is configured without
#            the tests; an existing one keeps its settings)
#        tools/setup.sh --packages-only
#            every package, nothing built
set -euo pipefail
cd "$(dirname "$0")/.."

# To build the two programs and run them on a desktop.
program_packages=(
  g++ cmake make pkg-config          # compiler and build
  qt6-base-dev libgl-dev             # Qt 6 Widgets (its CMake files need the GL headers)
  libxcb1-dev                        # the About box's window-manager hints (a title bar without buttons)
  libcanberra-dev sound-theme-freedesktop # system sounds from the desktop's sound theme
  fonts-liberation2                  # faces metric-compatible with the designer's, so texts keep their sizes
  qt6-translations-l10n              # Qt's own Czech texts for the standard dialogs and buttons
  qt6-wayland                        # a native window on a Wayland desktop
  xdg-utils                          # xdg-open, which opens the maker's web page in the desktop's browser
  xterm                              # a terminal for the console programs started from page 10 where the desktop has none
)
# To test, check and fuzz them.
test_packages=(
  libgtest-dev                       # GoogleTest
  fonts-dejavu-core                  # a font for the offscreen test platform
  clang-format                       # the formatting check, tools/check_format.sh
  util-linux                         # unshare and setpriv for the unwritable-file tests
  clang libclang-rt-14-dev           # the second compiler, with its sanitizer runtimes (CI's sanitizer run, the fuzz targets)
  xvfb x11-utils                     # an X server for the AT-SPI tests and the real-xterm start test; xwininfo and xprop read their windows
  dbus-daemon dbus-x11 at-spi2-core  # the AT-SPI tests' session bus (dbus-run-session) and the accessibility bus and registry
  python3-pyatspi gir1.2-atspi-2.0   # the AT-SPI tests read the program as a screen reader does (system python)
  weston                             # a headless Wayland compositor for the Wayland test
  desktop-file-utils appstream       # the install test validates the desktop entry and the catalogue entry
)

case "${1:-}" in
--packages-only)
  bash tools/install_packages.sh "${program_packages[@]}" "${test_packages[@]}"
  exit 0
  ;;
--programs)
  shift
  bash tools/install_packages.sh "${program_packages[@]}"
  build=${1:-build}
  shift || true
  if [ -f "$build/CMakeCache.txt" ] && (($# == 0)); then
    cmake -S . -B "$build" >/dev/null
  else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRVALONA_TESTS=OFF "$@" >/dev/null
  fi
  cmake --build "$build" -j"$(nproc)" --target Tirvalonachan Tirvalona
  exit 0
  ;;
esac

bash tools/install_packages.sh "${program_packages[@]}" "${test_packages[@]}"
build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRVALONA_TESTS=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
