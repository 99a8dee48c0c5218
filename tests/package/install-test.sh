#!/usr/bin/env bash
# scripts/install.sh for a user whose home and XDG folders are temporary: what it installs,
# that the desktop's own tools find the player's types and entry there, that installing
# again keeps the user's settings, and that --uninstall leaves nothing but those settings.
#   install-test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The system's data is the test's own: its applications, and the shared MIME database linked
# from the machine's (whose other players' entries must not take part).
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=$work/system
export XDG_CONFIG_DIRS=$work/no-system-config OVANTIS_BUILD_DIR=$build
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME" "$work/files" "$work/system/applications" "$work/system/mime"
for f in /usr/share/mime/*; do
  [ -f "$f" ] && ln -s "$f" "$work/system/mime/"
done
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %%f\nMimeType=audio/midi;\n' \
  > "$work/system/applications/other.desktop"
printf '[ftl]\nwr=0\n' > "$work/files/a packet.ovl"
printf '[1]\n' > "$work/files/group.ovg"
snapshot() { (cd "$work" && find home data config -mindepth 0 2>/dev/null | sort); }
before=$(snapshot)

check "installs" bash "$source_dir/scripts/install.sh" > "$work/install.log" 2>&1 || { cat "$work/install.log"; finish; }
program=$XDG_DATA_HOME/ovantis
check "the program folder is in the user's data folder" test -x "$program/ovplayer"
check "the control and media libraries and the launcher come along" test -f "$program/libTrackSlider.so" -a -f "$program/libovmedia.so" -a -x "$program/autorun/run"
settings_without_installer() { grep -vxE '\[main\]|screxe=.*' "$1"; }
check "the settings are the repository's defaults" \
  cmp -s <(settings_without_installer "$source_dir/data/ovplayer.ini") <(settings_without_installer "$program/ovplayer.ini")
if ls "$build/dist/setup"/ovantis_*.deb > /dev/null 2>&1; then
  screxe=$(sed -n 's/^screxe=//p' "$program/ovplayer.ini")
  check "the built package comes along as the installer that [main] screxe names" \
    test "$(dirname "$screxe")" = "$program/setup" -a -f "$screxe"
fi
check "the types' current icons are their defaults" cmp -s "$program/icons/mp3.ico" "$program/mp3.ico"
for name in ovplayer discmaker converter; do
  check_equal "a command for $name" "$program/$name" "$(readlink "$HOME/.local/bin/$name")"
done
check "no command for the disc launcher" test ! -e "$HOME/.local/bin/run"
entry=$XDG_DATA_HOME/applications/org.ovantis.ovplayer.desktop
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$entry"
check_equal "the entry starts this player with the file" "Exec=$program/ovplayer %f" "$(grep '^Exec=' "$entry")"
check_equal "xdg-mime knows packets" application/x-ovantis-packet "$(xdg-mime query filetype "$work/files/a packet.ovl")"
check_equal "xdg-mime knows groups" application/x-ovantis-group "$(xdg-mime query filetype "$work/files/group.ovg")"
check "the packet type has its icon in the user's theme" \
  test -f "$XDG_DATA_HOME/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png"
check "the player's icon is in the user's theme" test -f "$XDG_DATA_HOME/icons/hicolor/256x256/apps/org.ovantis.ovplayer.png"
check_equal "the disc launcher's setting names this player" "$(printf '[path]\napp=%s' "$program/ovplayer")" \
  "$(cat "$XDG_CONFIG_HOME/ovplayer/ovplayer.conf")"
check "nothing written outside the user's folders" test -z "$(cd "$work" && find . -newer "$work/files/group.ovg" \
  ! -path './home*' ! -path './data*' ! -path './config*' ! -path './install.log' ! -path . | head -1)"

# The options window of the installed player, over the user's own list of defaults: every
# type ticked, the start with the session on.
mkdir -p "$XDG_CONFIG_HOME"
printf '\xef\xbb\xbf# mine, caf\xe9\r\n[Default Applications]\r\ntext/plain=gedit.desktop;\r\naudio/midi=other.desktop;\r\n' \
  > "$XDG_CONFIG_HOME/mimeapps.list"
cp "$XDG_CONFIG_HOME/mimeapps.list" "$work/mimeapps.list"
check "the options window's Ok" "$build/bin/options_ok" "$program" "$program/ovplayer.ini"
check_equal "xdg-mime opens MIDI with the player" org.ovantis.ovplayer.desktop "$(xdg-mime query default audio/midi)"
check_equal "xdg-mime opens packets with the player" org.ovantis.ovplayer.desktop \
  "$(xdg-mime query default application/x-ovantis-packet)"
check "the other program stays after the player" grep -qF $'audio/midi=org.ovantis.ovplayer.desktop;other.desktop;\r' \
  "$XDG_CONFIG_HOME/mimeapps.list"
check "the player starts with the session" test -f "$XDG_CONFIG_HOME/autostart/ovplayer.desktop"
check_equal "the autostart entry is passed over once the program is gone" "TryExec=$program/ovplayer" \
  "$(grep '^TryExec=' "$XDG_CONFIG_HOME/autostart/ovplayer.desktop")"
check "the player's MIDI icon is in the user's theme" test -f "$XDG_DATA_HOME/icons/hicolor/48x48/mimetypes/audio-midi.png"

# The player changes its settings and makes files; the user replaces a type's icon; the
# options window rewrites the desktop entry.
printf '[main]\nlanguage=2\n' >> "$program/ovplayer.ini"
printf 'NoDisplay=false\n' >> "$entry"
cp "$program/ovplayer.ini" "$work/settings"
cp "$program/icons/avi.ico" "$program/mp3.ico"
touch "$program/temp.ovl"
check "installs again over it" bash "$source_dir/scripts/install.sh" > "$work/install.log" 2>&1 || cat "$work/install.log"
check "installing again keeps the user's settings" cmp -s "$work/settings" "$program/ovplayer.ini"
check "installing again keeps the user's icon" cmp -s "$program/icons/avi.ico" "$program/mp3.ico"
check "installing again leaves the player's files" test -f "$program/temp.ovl"
check "the player is there again" test -x "$program/ovplayer"

# The player's own entries for this program (the folder verb, autostart) go with it; another
# program's stay.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME/autostart"
printf '[Desktop Entry]\nExec=%s /f %%f\n' "$program/ovplayer" > "$XDG_DATA_HOME/applications/ovplayer-play-clips.desktop"
printf '[Desktop Entry]\nExec=%s /auto\n' "$program/ovplayer" > "$XDG_CONFIG_HOME/autostart/ovplayer.desktop"
printf '[Desktop Entry]\nExec=/usr/bin/other\n' > "$XDG_CONFIG_HOME/autostart/other.desktop"
check "uninstalls" bash "$source_dir/scripts/install.sh" --uninstall > "$work/uninstall.log" 2>&1 || cat "$work/uninstall.log"
check_equal "nothing is left but the user's settings, icon and files, and other programs' entries" \
  "$(printf '%s\n' "$before" data data/ovantis data/ovantis/mp3.ico data/ovantis/ovplayer.ini data/ovantis/temp.ovl \
     config config/autostart config/autostart/other.desktop config/mimeapps.list | sort)" "$(snapshot)"
check "the user's list of defaults is as it was, byte for byte" cmp "$work/mimeapps.list" "$XDG_CONFIG_HOME/mimeapps.list"
check_equal "xdg-mime opens MIDI with the other program again" other.desktop "$(xdg-mime query default audio/midi)"
rm -rf "$XDG_CONFIG_HOME"
check "the settings are as the player left them" cmp -s "$work/settings" "$program/ovplayer.ini"
check_equal "xdg-mime no longer knows packets" text/plain "$(xdg-mime query filetype "$work/files/a packet.ovl")"
check "uninstalling twice says there is nothing" bash -c '! bash "$1" --uninstall 2>/dev/null' _ "$source_dir/scripts/install.sh"

# A fresh install that the user never changed goes completely (the data folder itself, left
# above with the user's settings in it, stays).
rm -rf "$program"
bash "$source_dir/scripts/install.sh" > /dev/null 2>&1
bash "$source_dir/scripts/install.sh" --uninstall > /dev/null 2>&1
check_equal "an unchanged installation goes without a trace" "$(printf '%s\n' "$before" data | sort)" "$(snapshot)"
finish
