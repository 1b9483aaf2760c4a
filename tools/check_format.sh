#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it.
# Checks only: clang-format comes with tools/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: run tools/setup.sh --packages-only" >&2
  exit 2
fi
git ls-files -z '*.cpp' '*.cc' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: all sources formatted"
