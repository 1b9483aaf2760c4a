#!/usr/bin/env bash
# The easter-egg windows', About box's and Grafika page's pictures: SVG drawn
# at its own size, then JPEG (the controls show JPEGs).
set -euo pipefail
out="$GUI/shell/pictures"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in grafika about lumiella sound_button; do
  rsvg-convert "$RESOURCES/eggs_$name.svg" -o "$tmp/$name.png"
  "$CONVERT" "$tmp/$name.png" -background white -flatten -strip -quality 90 "$out/eggs_$name.jpg"
done
