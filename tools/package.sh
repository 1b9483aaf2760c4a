#!/usr/bin/env bash
# Makes the packages of a release build in build-package/packages/: the
# Debian package (tirvalona_<version>_<arch>.deb), which lintian then checks,
# and the portable archive (Tirvalona-<version>.tar.gz, one program folder).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package
tools/setup.sh --programs "$build" -DCMAKE_BUILD_TYPE=Release
# dpkg-shlibdeps and file for the package's library dependencies; lintian to check it.
bash tools/install_packages.sh dpkg-dev file lintian
rm -rf "$build/packages"
(cd "$build" && cpack)
lintian --fail-on error "$build"/packages/*.deb
ls "$build"/packages/*.deb "$build"/packages/*.tar.gz
