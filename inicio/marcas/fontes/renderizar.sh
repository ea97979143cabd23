#!/usr/bin/env bash
# Renders the hand-drawn logo sources into the PNG files that the build
# embeds. Run by hand after changing a source, and commit the PNG files.
# Needs rsvg-convert (librsvg2-bin) and the DejaVu Sans font (fonts-dejavu-core),
# both installed by scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")"
fc-list 'DejaVu Sans:style=Bold' | grep -q . || { echo "DejaVu Sans Bold is missing" >&2; exit 1; }
for svg in logo-*.svg; do
  rsvg-convert --format=png --output="../${svg%.svg}.png" "$svg"
  echo "../${svg%.svg}.png"
done
