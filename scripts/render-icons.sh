#!/usr/bin/env bash
# Renders each product's icon files from its SVG sources:
#   scripts/render-icons.sh [KEY...]   (native/icons-KEY; every product's by default)
# Run by hand after changing the artwork and commit the results: the build
# uses the rendered files as they are, so it needs no SVG renderer.
set -euo pipefail
native=$(cd "$(dirname "$0")/../native" && pwd)
if (($# == 0)); then
  set -- $(sed -n 's/^orvane_product(\([a-z]*\) .*/\1/p' "$native/products.cmake")
fi

sizes=(16 24 32 48 64 256)

render() {  # size source output
  rsvg-convert --width "$1" --height "$1" --format png "$2" --output "$3"
}

render_folder() {  # folder
  cd "$1"
  mkdir -p png
  # At 16 and 24 px the full drawing turns to mush; the bolder variant is
  # drawn on their pixel grid.
  for size in "${sizes[@]}"; do
    source=fonte/icone.svg
    ((size <= 24)) && source=fonte/icone-pequeno.svg
    render "$size" "$source" "png/$size.png"
  done

  cp png/32.png 32x32.png
  render 128 fonte/icone.svg 128x128.png
  cp png/256.png 128x128@2x.png

  png2icns icon.icns png/16.png png/32.png png/48.png 128x128.png png/256.png >/dev/null

  # The .ico: a directory of 16-byte entries, then each image as a whole PNG
  # file (Windows Vista and later read those at every size).
  le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
  le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
  {
    le16 0; le16 1; le16 ${#sizes[@]}       # reserved, type icon, count
    offset=$((6 + 16 * ${#sizes[@]}))
    for size in "${sizes[@]}"; do
      length=$(stat -c %s "png/$size.png")
      side=$((size == 256 ? 0 : size))      # 0 stands for 256
      printf "\\x$(printf %02x $side)\\x$(printf %02x $side)\\x00\\x00"  # width height colours reserved
      le16 1; le16 32                       # planes, bits per pixel
      le32 "$length"; le32 "$offset"
      offset=$((offset + length))
    done
    for size in "${sizes[@]}"; do cat "png/$size.png"; done
  } > icon.ico
}

for key in "$@"; do
  (render_folder "$native/icons-$key")
  echo "native/icons-$key"
done
