#!/usr/bin/env bash
# Remakes the sample clips, packets and group that ship in data/dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
build/bin/make_samples "$PWD/data/dist"
