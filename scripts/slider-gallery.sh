#!/usr/bin/env bash
# Draws every kind of slider into build/slider-gallery.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
build/bin/slider_gallery build/slider-gallery.png
echo "Gallery: $PWD/build/slider-gallery.png"
