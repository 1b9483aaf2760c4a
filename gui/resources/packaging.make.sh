#!/usr/bin/env bash
# The installed program's icon sizes that the program itself does not carry
# (48 and 256 px are the shell's own pictures, installed as they are).
set -euo pipefail
out="$GUI/../packaging/icons"
mkdir -p "$out"
for size in 64 128; do
  rsvg-convert -w $size -h $size "$RESOURCES/tirvalonachan.svg" -o "$out/tirvalonachan_$size.png"
done
