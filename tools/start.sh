#!/usr/bin/env bash
# Sets up, builds and starts the desktop program from the build's program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
exec build/bin/Tirvalonachan
