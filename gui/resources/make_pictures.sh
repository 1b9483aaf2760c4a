#!/usr/bin/env bash
# Makes the program's pictures from their SVG sources. Needs rsvg-convert
# (librsvg2-bin) and ImageMagick's convert. Each room has its own snippet,
# gui/resources/<room>.make.sh, run here with RESOURCES and GUI set.
set -euo pipefail
RESOURCES=$(cd "$(dirname "$0")" && pwd)
GUI=$(dirname "$RESOURCES")
export RESOURCES GUI
CONVERT=/usr/bin/convert
export CONVERT
for snippet in "$RESOURCES"/*.make.sh; do
  echo "== $(basename "$snippet")"
  bash "$snippet"
done
