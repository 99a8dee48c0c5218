#!/usr/bin/env bash
# Configures (once) and builds the suite into build/, assembling the program folder build/dist/.
# Extra arguments go to the first configure, e.g. -DOVANTIS_FUZZ_BUILD=...
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache finds its earlier results from any checkout of the repository (paths relative to it).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja "$@"
elif [ $# -gt 0 ]; then
  cmake build "$@"
fi
cmake --build build
