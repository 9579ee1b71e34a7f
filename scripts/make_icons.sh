#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (rsvg-convert, from
# Debian's librsvg2-bin). The PNGs are kept in the repository, so building
# needs neither this script nor the renderer. The name and the sizes are
# those of cmake/Identity.cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
identity() { cmake -D "PRINT=$1" -P cmake/Identity.cmake; }
name=$(identity VELQORANDIS_APP_ID)
sizes=$(identity VELQORANDIS_ICON_SIZES)
cd data/icons
for size in $sizes; do
  mkdir -p "png/$size"
  rsvg-convert -w "$size" -h "$size" "$name.svg" -o "png/$size/$name.png"
done
