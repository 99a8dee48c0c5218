#!/usr/bin/env bash
# Builds the suite and its Debian package: build/ovantis_<version>_<arch>.deb, which installs
# the program folder under /opt/ovantis, with the desktop entry, MIME package, icons and
# AppStream description in /usr/share, the disc launcher's setting in /etc/xdg and the
# commands in /usr/bin.
#
# A package cannot hold itself, so the package's setup/ folder is empty. The built package
# is put into the build's program folder build/dist/setup/ instead, and [main] screxe of
# build/dist/ovplayer.ini names it: the player then keeps setup/ovantis.deb, which the disc
# builder copies onto discs, and a user install (scripts/install.sh) takes it along.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cpack --config build/CPackConfig.cmake -B build
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
package=$(ls -t build/ovantis_"$version"_*.deb | head -n 1)
echo "package: $package"

mkdir -p build/dist/setup
rm -f build/dist/setup/ovantis.deb build/dist/setup/ovantis_*.deb
cp "$package" build/dist/setup/
build/bin/profile_value build/dist/ovplayer.ini main screxe "$PWD/build/dist/setup/$(basename "$package")"
