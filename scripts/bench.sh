#!/usr/bin/env bash
# Builds the suite and runs the benchmarks, which print their ratios to plain file access.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/bin/playlist_files_bench
