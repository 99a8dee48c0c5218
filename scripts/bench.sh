#!/usr/bin/env bash
# Builds the suite and runs the benchmarks, which print their ratios to plain file access.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/bin/playlist_files_bench
build/bin/converter_bench
xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb build/bin/media_bench 2> >(grep -vE '^(ALSA|AL lib)' >&2)
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/bin/player_bench 2> >(grep -vE '^(ALSA|AL lib)' >&2)
