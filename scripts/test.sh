#!/usr/bin/env bash
# The one test command: installs what building and testing need (Debian 12), builds the
# suite and the fuzz targets, and runs every test (the fuzz targets for a bounded time).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache finds its earlier results from any checkout of the repository (paths relative to it).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
scripts/install-deps.sh

# The fuzz targets need clang's libFuzzer; they live in a build of their own.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOVANTIS_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

# Warnings are errors here, so the build stays free of them.
scripts/build.sh -DOVANTIS_FUZZ_BUILD="$PWD/build-fuzz" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cd build
# The end-to-end runs drive real programs through xdotool under Xvfb; one that fails is
# run once more before it counts, so a key or activation lost on a busy machine does not
# decide the run, while a fault that repeats still does.
mkdir -p Testing
set +e
ctest --output-on-failure -j2 --timeout 600 --repeat until-pass:2 2>&1 | tee Testing/ctest-output.log
status=${PIPESTATUS[0]}
set -e
# A retry that passed is printed indented, without the running count.
retried=$({ grep -E '^ +Test +#[0-9]+: [^ ]+ .* Passed' Testing/ctest-output.log || true; } | sed -E 's/^ +Test +#[0-9]+: ([^ ]+) .*/\1/')
echo "Tests that needed their second try: ${retried:-none}"
# ctest's own closing line stays the last one.
{ grep -E 'tests passed, [0-9]+ tests? failed out of' Testing/ctest-output.log || true; } | tail -1
exit "$status"
