#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh clang-format
git ls-files -z '*.cpp' '*.cc' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: all sources formatted"
