#!/usr/bin/env bash
# Installs the suite from the build's program folder, or removes it again.
#
#   bash scripts/install.sh [--system] [--uninstall]
#
# For the user (default): the program folder goes to ${XDG_DATA_HOME:-~/.local/share}/ovantis,
# a link per program to ~/.local/bin, the desktop entry, MIME package and icons to
# ${XDG_DATA_HOME:-~/.local/share}, the disc launcher's setting to
# ${XDG_CONFIG_HOME:-~/.config}/ovplayer/ovplayer.conf.
# With --system (as root): /opt/ovantis, /usr/local/bin, /usr/local/share and /etc/xdg; the
# settings then live in each user's ~/.config/ovantis/, seeded from the program folder's.
#
# Everything installed is listed in the program folder's .install-manifest; --uninstall
# removes what is listed, except the settings (ovplayer.ini, the types' current icons) once
# the player or the user changed them (their checksums are listed too); files that the
# player made in the program folder stay. What the player wrote into the desktop folders
# (its defaults in mimeapps.list, the type icons it made, its entries) is taken back first,
# with the remembered owners put first again. Installing again first
# removes the earlier installation the same way. OVANTIS_BUILD_DIR names another build
# folder than build/.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)

system=0
uninstall=0
for argument in "$@"; do
  case "$argument" in
    --system) system=1 ;;
    --uninstall) uninstall=1 ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "install.sh: unknown argument: $argument" >&2; exit 2 ;;
  esac
done

if [ $system -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install.sh: --system installs for every user and needs root" >&2
    exit 1
  fi
  program=/opt/ovantis
  bin=/usr/local/bin
  share=/usr/local/share
  config=/etc/xdg
  if dpkg-query -W -f='${Status}' ovantis 2>/dev/null | grep -q 'install ok installed'; then
    echo "install.sh: the Debian package ovantis holds /opt/ovantis; remove it first (apt-get remove ovantis)" >&2
    exit 1
  fi
else
  : "${HOME:?install.sh: HOME is not set}"
  share=${XDG_DATA_HOME:-$HOME/.local/share}
  program=$share/ovantis
  bin=$HOME/.local/bin
  config=${XDG_CONFIG_HOME:-$HOME/.config}
fi
manifest=$program/.install-manifest
programs=(ovplayer discmaker converter tutorial)

# --- The manifest: "d PATH" a folder made, "f SHA256 PATH" a file, "s SHA256 PATH" a file of
#     settings (kept when changed), "l PATH" a link, "m PATH" a MIME database that the
#     installation started. -----------------------------------------------------------------
entries=""  # the manifest being written, moved into the program folder at the end
record() { printf '%s\n' "$*" >> "$entries"; }

# Makes the folder and its missing parents, recording those it made.
make_folder() {
  local folder=$1 missing=()
  while [ ! -d "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    folder=$(dirname "$folder")
  done
  for folder in "${missing[@]}"; do
    mkdir "$folder"
    record d "$folder"
  done
}

# Copies a file (keeping its mode), recording it as KIND (f, or s for settings).
put_file() {
  local source=$1 target=$2 kind=${3:-f}
  make_folder "$(dirname "$target")"
  rm -f "$target"
  cp -p "$source" "$target"
  record "$kind" "$(sha256sum < "$target" | cut -d' ' -f1)" "$target"
}

# Writes standard input to a file, recording it.
write_file() {
  local target=$1
  make_folder "$(dirname "$target")"
  cat > "$target"
  record f "$(sha256sum < "$target" | cut -d' ' -f1)" "$target"
}

refresh_mime_database() {
  local database=$1
  [ -d "$database/packages" ] || return 0
  command -v update-mime-database >/dev/null && update-mime-database "$database" >/dev/null 2>&1 || true
}

# Refreshes an icon cache where one is kept; a theme folder without a cache is read directly,
# and a cache made here would hide icons added later.
refresh_icon_cache() {
  local theme=$1
  [ -f "$theme/icon-theme.cache" ] || return 0
  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t -f "$theme" >/dev/null 2>&1 || true
}

# Takes back what the player wrote into the desktop folders (its defaults, the type icons it
# made, its entries): for the user, or with --system for every user, by a run as each.
forget_desktop() {
  [ -x "$program/forget-desktop" ] || return 0
  if [ $system -eq 0 ]; then
    "$program/forget-desktop" "$program" >/dev/null 2>&1 || true
    return 0
  fi
  local name uid gid home
  while IFS=: read -r name _ uid gid _ home _; do
    if [ "$uid" -ne 0 ] && { [ "$uid" -lt 1000 ] || [ "$uid" -ge 60000 ]; }; then continue; fi
    [ -d "$home" ] || continue
    timeout 60 setpriv --reuid="$uid" --regid="$gid" --init-groups \
      env -i HOME="$home" USER="$name" PATH=/usr/bin:/bin "$program/forget-desktop" "$program" >/dev/null 2>&1 || true
  done < <(getent passwd)
}

remove_installation() {
  [ -f "$manifest" ] || return 0
  local kind rest checksum path copy entry
  local -a lines=()
  mapfile -t lines < "$manifest"
  [ "${1:-}" = again ] || forget_desktop
  # What the player made from the installation at its starts: the installer copy of the
  # package, and desktop entries (the folder verb, autostart) that start this program.
  if [ -f "$program/setup/ovantis.deb" ]; then
    copy=$(sha256sum < "$program/setup/ovantis.deb" | cut -d' ' -f1)
    if printf '%s\n' "${lines[@]}" | grep -q "^f $copy $program/setup/"; then
      rm -f "$program/setup/ovantis.deb"
    fi
  fi
  for entry in "$share/applications/ovplayer-play-clips.desktop" "$config/autostart/ovplayer.desktop"; do
    if [ -f "$entry" ] && grep '^Exec=' "$entry" | grep -qF "$program/ovplayer"; then
      rm -f "$entry"
    fi
  done
  local i
  for (( i = ${#lines[@]} - 1; i >= 0; i-- )); do
    kind=${lines[i]%% *}
    rest=${lines[i]#* }
    case "$kind" in
      f)
        rm -f "${rest#* }"
        ;;
      s)
        checksum=${rest%% *}
        path=${rest#* }
        if [ -f "$path" ] && [ ! -L "$path" ]; then
          if [ "$(sha256sum < "$path" | cut -d' ' -f1)" = "$checksum" ]; then
            rm -f "$path"
          else
            echo "kept (changed since it was installed): $path"
          fi
        fi
        ;;
      l) [ -L "$rest" ] && rm -f "$rest" ;;
      d) rmdir "$rest" 2>/dev/null || true ;;
      m)
        # A MIME database that holds no package any more holds only what was made from ours.
        if [ -d "$rest" ] && { [ ! -d "$rest/packages" ] || [ -z "$(ls -A "$rest/packages")" ]; }; then
          rm -rf "$rest"
        fi
        ;;
    esac
  done
  rm -f "$manifest"
  # Icon folders that the player's icons kept when an earlier installation went, now empty.
  if [ -d "$share/icons/hicolor" ]; then
    find "$share/icons/hicolor" -mindepth 1 -depth -type d -empty -delete 2>/dev/null || true
    rmdir "$share/icons/hicolor" "$share/icons" 2>/dev/null || true
  fi
  refresh_mime_database "$share/mime"
  refresh_icon_cache "$share/icons/hicolor"
  rmdir "$program" 2>/dev/null || true
}

if [ $uninstall -eq 1 ]; then
  if [ ! -f "$manifest" ]; then
    echo "install.sh: nothing installed in $program (no $manifest)" >&2
    exit 1
  fi
  remove_installation
  echo "removed the installation in $program"
  exit 0
fi

# --- Install ------------------------------------------------------------------------------
build=${OVANTIS_BUILD_DIR:-$repository/build}
if [ ! -x "$build/dist/ovplayer" ] || [ ! -f "$build/cmake_install.cmake" ] \
   || [ ! -x "$build/bin/desktop_entry" ] || [ ! -x "$build/bin/profile_value" ] \
   || [ ! -x "$build/bin/forget-desktop" ]; then
  bash "$repository/scripts/build.sh"
fi
remove_installation again

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
entries=$stage/manifest
: > "$entries"
cmake --install "$build" --component program --prefix "$stage/program" --strip >/dev/null

# The program folder. The settings and the types' current icons are the user's once they
# exist: an earlier installation's stay.
make_folder "$program"
while IFS= read -r -d '' file; do
  relative=${file#"$stage/program/"}
  target=$program/$relative
  kind=f
  case "$relative" in
    */*) ;;
    ovplayer.ini|*.ico) [ -e "$target" ] && continue; kind=s ;;
  esac
  put_file "$file" "$target" "$kind"
done < <(find "$stage/program" -type f -print0 | sort -z)
make_folder "$program/setup"

# The built package, when there is one, as the installer copy that discs receive: recorded
# in [main] screxe, from which the player keeps setup/ovantis.deb.
for package in "$build/dist/setup"/ovantis_*.deb; do
  [ -f "$package" ] || continue
  name=$(basename "$package")
  put_file "$package" "$program/setup/$name"
  settings=$program/ovplayer.ini
  if grep -qxF "s $(sha256sum < "$settings" | cut -d' ' -f1) $settings" "$entries"; then
    # The settings were installed just now: record the package in them, then their checksum.
    "$build/bin/profile_value" "$settings" main screxe "$program/setup/$name"
    grep -vxF "s $(sha256sum < "$stage/program/ovplayer.ini" | cut -d' ' -f1) $settings" "$entries" > "$entries.tmp"
    mv "$entries.tmp" "$entries"
    record s "$(sha256sum < "$settings" | cut -d' ' -f1)" "$settings"
  fi
done

# A command per program.
make_folder "$bin"
for name in "${programs[@]}"; do
  [ -x "$program/$name" ] || continue
  if [ -e "$bin/$name" ] || [ -L "$bin/$name" ]; then
    if [ "$(readlink "$bin/$name")" != "$program/$name" ]; then
      echo "install.sh: $bin/$name exists and is not ours; left as it is" >&2
      continue
    fi
    rm -f "$bin/$name"
  fi
  ln -s "$program/$name" "$bin/$name"
  record l "$bin/$name"
done

# The desktop entry, the MIME package of packets and groups, the icons.
"$build/bin/desktop_entry" "$program/xdg/org.ovantis.ovplayer.desktop.in" "$program/ovplayer" "$program/ovplayer.ini" \
  | write_file "$share/applications/org.ovantis.ovplayer.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/org.ovantis.ovplayer.desktop" || echo "install.sh: the desktop entry has faults" >&2
fi
[ -d "$share/mime" ] || { make_folder "$share/mime"; record m "$share/mime"; }
put_file "$program/xdg/ovantis.xml" "$share/mime/packages/ovantis.xml"
refresh_mime_database "$share/mime"
while IFS= read -r -d '' icon; do
  put_file "$icon" "$share/icons/hicolor/${icon#"$program/icons/hicolor/"}"
done < <(find "$program/icons/hicolor" -type f -print0 | sort -z)
refresh_icon_cache "$share/icons/hicolor"

# Where the disc launcher finds the player.
printf '[path]\napp=%s\n' "$program/ovplayer" | write_file "$config/ovplayer/ovplayer.conf"

cp "$entries" "$manifest"
echo "installed into $program"
[ $system -eq 1 ] || case ":$PATH:" in *":$bin:"*) ;; *) echo "note: $bin is not in PATH" ;; esac
