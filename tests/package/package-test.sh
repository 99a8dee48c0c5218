#!/usr/bin/env bash
# The Debian package as CPack makes it from the build: its control data, its files, and the
# desktop files it ships, checked by the freedesktop and AppStream validators.
#   package-test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
version=$(sed -n 's/^project(Ovantis VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
package=$work/out/ovantis_${version}_$(dpkg --print-architecture).deb
check "the package is named after the project's version" test -f "$package" || finish

field() { dpkg-deb -f "$package" "$1"; }
check_equal "package name" ovantis "$(field Package)"
check_equal "version" "$version" "$(field Version)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6dbus6 libgstreamer1.0-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
              gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-x timgm6mb-soundfont shared-mime-info; do
  check "depends on $needed" grep -qE "(^|, )$needed( |,|$)" <<< "$depends"
done
check "recommends desktop-file-utils and xdg-utils" grep -q "desktop-file-utils, xdg-utils" <<< "$(field Recommends)"
check "every dependency is a Debian package name" \
  bash -c '! tr "," "\n" <<< "$1" | sed "s/([^)]*)//; s/ //g" | grep -vqE "^[a-z0-9][a-z0-9+.-]+$"' _ "$depends"
check_equal "the launcher's setting is a configuration file" "/etc/xdg/ovplayer/ovplayer.conf" \
  "$(dpkg-deb --ctrl-tarfile "$package" | tar -xO ./conffiles)"

dpkg-deb -c "$package" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }' | sed 's|^\./|/|' > "$work/contents"
for path in /opt/ovantis/ovplayer /opt/ovantis/discmaker /opt/ovantis/converter /opt/ovantis/autorun/run \
            /opt/ovantis/libTrackSlider.so /opt/ovantis/libtraynote.so /opt/ovantis/libovmedia.so /opt/ovantis/ovplayer.ini \
            /opt/ovantis/help_eng.htm /opt/ovantis/samples/sample.ovg /opt/ovantis/xdg/ovantis.xml \
            /opt/ovantis/xdg/org.ovantis.ovplayer.desktop.in /opt/ovantis/setup/ \
            /opt/ovantis/icons/ovl.ico /opt/ovantis/icons/mp4.ico /opt/ovantis/ovl.ico /opt/ovantis/mid.ico \
            "/usr/bin/ovplayer -> /opt/ovantis/ovplayer" "/usr/bin/discmaker -> /opt/ovantis/discmaker" \
            "/usr/bin/converter -> /opt/ovantis/converter" \
            /usr/share/applications/org.ovantis.ovplayer.desktop /usr/share/mime/packages/ovantis.xml \
            /usr/share/metainfo/org.ovantis.ovplayer.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/org.ovantis.ovplayer.png \
            /usr/share/icons/hicolor/256x256/apps/org.ovantis.ovplayer.png \
            /usr/share/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png \
            /usr/share/icons/hicolor/48x48/mimetypes/application-x-ovantis-group.png \
            /etc/xdg/ovplayer/ovplayer.conf; do
  check "holds $path" grep -qxF "$path" "$work/contents"
done
check "nothing outside /opt/ovantis, /usr/bin, /usr/share and /etc/xdg" \
  bash -c '! grep -vE "^/(opt/|opt/ovantis/.*|usr/|usr/bin/.*|usr/share/.*|etc/|etc/xdg/.*)$" "$1" | grep -q .' _ "$work/contents"
check "the setup folder does not hold a package (a package cannot hold itself)" \
  bash -c '! grep -q "^/opt/ovantis/setup/." "$1"' _ "$work/contents"
check "no temporary or state files of the build's runs" \
  bash -c '! grep -qE "/temp\.ov[lgc]$|\.lock$|/ovplayer\.ini\.|\.install-manifest" "$1"' _ "$work/contents"

dpkg-deb -x "$package" "$work/root"
root=$work/root
check "the settings are the repository's defaults" cmp -s "$source_dir/data/ovplayer.ini" "$root/opt/ovantis/ovplayer.ini"
check "the programs are stripped" bash -c '! file "$1" | grep -q "not stripped"' _ "$root/opt/ovantis/ovplayer"
check "the player finds its control libraries beside it" \
  bash -c 'readelf -d "$1" | grep -qE "(RUNPATH|RPATH).*\\\$ORIGIN"' _ "$root/opt/ovantis/ovplayer"
for type in ovl ovg mid wav mp3 ogg flac avi mkv webm mp4 ogv oga opus; do
  check "the $type type has its default and its current icon" \
    test -f "$root/opt/ovantis/icons/$type.ico" -a -f "$root/opt/ovantis/$type.ico"
done
check "the type icons are icons" bash -c 'file "$1" | grep -q "MS Windows icon resource"' _ "$root/opt/ovantis/icons/ovl.ico"
check "the player's icon for the theme is a 256-pixel PNG" bash -c 'file "$1" | grep -q "PNG image data, 256 x 256"' _ \
  "$root/usr/share/icons/hicolor/256x256/apps/org.ovantis.ovplayer.png"
check_equal "the disc launcher finds the player in /opt/ovantis" "$(printf '[path]\napp=/opt/ovantis/ovplayer')" \
  "$(cat "$root/etc/xdg/ovplayer/ovplayer.conf")"
entry=$root/usr/share/applications/org.ovantis.ovplayer.desktop
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$entry"
check_equal "the entry starts the installed player with the file" 'Exec=/opt/ovantis/ovplayer %f' "$(grep '^Exec=' "$entry")"
mime_types=$(sed -n 's/^MimeType=//p' "$entry")
for type in application/x-ovantis-packet application/x-ovantis-group audio/midi audio/x-wav audio/mpeg video/mp4 video/webm; do
  check "the entry opens $type" grep -q "\(^\|;\)$type;" <<< "$mime_types"
done
check "no placeholder is left" bash -c '! grep -q "@[A-Z_]*@" "$1" "$2"' _ "$entry" "$root/usr/share/metainfo/org.ovantis.ovplayer.metainfo.xml"
metainfo=$root/usr/share/metainfo/org.ovantis.ovplayer.metainfo.xml
check_equal "the AppStream release is the project's version" "$version" \
  "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")"
check_equal "the entry is passed over once the program is gone" 'TryExec=/opt/ovantis/ovplayer' "$(grep '^TryExec=' "$entry")"
check "the package takes back what the player wrote for each user before its files go" \
  bash -c 'dpkg-deb --ctrl-tarfile "$1" | tar -xO ./prerm | grep -q "forget-desktop"' _ "$package"
check "the program folder holds the tool that does it" grep -qxF /opt/ovantis/forget-desktop "$work/contents"
check "appstreamcli validates the AppStream description" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.ovantis.ovplayer.metainfo.xml"
check "the MIME package is the program folder's" cmp -s "$root/usr/share/mime/packages/ovantis.xml" "$root/opt/ovantis/xdg/ovantis.xml"
finish
