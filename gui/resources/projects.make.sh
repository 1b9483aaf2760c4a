#!/usr/bin/env bash
# The other-projects page's button pictures (64 x 64 PNG, transparent), the
# gallery's arrows and the three picture windows' JPEGs at their own size.
set -euo pipefail
out="$GUI/projects/pictures"
mkdir -p "$out"
for name in console web launcher retouch pixels; do
  rsvg-convert -w 64 -h 64 "$RESOURCES/projects_$name.svg" -o "$out/$name.png"
done
rsvg-convert -w 16 -h 16 "$RESOURCES/projects_arrow.svg" -o "$out/next.png"
"$CONVERT" "$out/next.png" -flop "$out/previous.png"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in photo callisto retusar; do
  rsvg-convert "$RESOURCES/projects_$name.svg" -o "$tmp/$name.png"
  "$CONVERT" "$tmp/$name.png" -background white -flatten -strip -quality 90 "$out/$name.jpg"
done
