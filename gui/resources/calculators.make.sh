#!/usr/bin/env bash
# The right-triangle picture of the triangle page, at the size of its frame.
set -euo pipefail
out="$GUI/calculators/pictures"
mkdir -p "$out"
rsvg-convert -w 150 -h 150 "$RESOURCES/triangle.svg" -o "$out/triangle.png"
