#!/usr/bin/env bash
# Sets up, builds and starts the desktop program from the build's program
# folder. Builds only the two programs: the tests are tools/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --programs build
exec build/bin/Tirvalonachan "$@"
