#!/usr/bin/env bash
# Installs what the player needs (Debian 12), builds it, and starts it from the program
# folder build/dist/ with the sample group.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
exec build/dist/ovplayer "$PWD/build/dist/samples/sample.ovg"
