#!/usr/bin/env bash
# Draws every kind of slider into build/slider-gallery.png, and as a 2x screen shows them
# into build/slider-gallery-2x.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
build/bin/slider_gallery build/slider-gallery.png
build/bin/slider_gallery build/slider-gallery-2x.png 2
echo "Gallery: $PWD/build/slider-gallery.png, $PWD/build/slider-gallery-2x.png"
