#!/usr/bin/env bash
# The skins, the program icon and the title artwork of the main window.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for skin in Butterfly Anime JGirls; do
  src="$RESOURCES/skin_$(echo "$skin" | tr 'A-Z' 'a-z').svg"
  out="$GUI/shell/Skins/$skin"
  mkdir -p "$out"
  # main.ico: one 256 x 256 picture; icon.ico: the small ones for the title row.
  # Its rows are stored unfiltered (png_icon.py), which decodes faster at every start.
  rsvg-convert -w 256 -h 256 "$src" -o "$tmp/256.png"
  python3 "$RESOURCES/png_icon.py" "$tmp/256.png" "$out/main.ico"
  for size in 16 24 32; do rsvg-convert -w $size -h $size "$src" -o "$tmp/$size.png"; done
  "$CONVERT" "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" "$out/icon.ico"
done
mkdir -p "$GUI/shell/pictures"
rsvg-convert -w 256 -h 256 "$RESOURCES/tirvalonachan.svg" -o "$GUI/shell/pictures/tirvalonachan.png"
# The window's icon and the title are decoded at every start, so their rows
# are stored unfiltered too. A window manager shows the icon at 48 pixels or
# less, and a smaller picture decodes faster.
rsvg-convert -w 48 -h 48 "$RESOURCES/tirvalonachan.svg" -o "$tmp/icon_48.png"
python3 "$RESOURCES/png_icon.py" "$tmp/icon_48.png" "$GUI/shell/pictures/tirvalonachan_48.png"
rsvg-convert -w 249 -h 61 "$RESOURCES/title.svg" -o "$tmp/title.png"
python3 "$RESOURCES/png_icon.py" "$tmp/title.png" "$GUI/shell/pictures/title.png"
