#!/usr/bin/env bash
# The suite's desktop files, made from the templates in the program folder's xdg/:
#   xdg-entries.sh mime-types SETTINGS_INI
#       the ';'-terminated MIME types the player opens: packets, groups, and the types that
#       the shared MIME database gives the [types] extensions of SETTINGS_INI
#   xdg-entries.sh desktop-entry TEMPLATE PROGRAM SETTINGS_INI
#       the player's desktop entry, starting PROGRAM (an absolute path)
#   xdg-entries.sh launcher-setting PROGRAM
#       ovplayer/ovplayer.conf, which tells the disc launcher where the player is
# Also sourced by install.sh and the tests for the same functions.

# The [types] file0 … file(num-1) values of an INI file, one a line.
ovantis_media_extensions() {
  awk '
    /^[ \t]*\[/ { section = tolower($0); gsub(/[][ \t\r]/, "", section); next }
    section == "types" {
      line = $0; sub(/\r$/, "", line)
      eq = index(line, "="); if (eq == 0) next
      key = tolower(substr(line, 1, eq - 1)); gsub(/[ \t]/, "", key)
      value = substr(line, eq + 1); gsub(/^[ \t]+|[ \t]+$/, "", value)
      values[key] = value
    }
    END { for (i = 0; i < values["num"] + 0; i++) if (values["file" i] != "") print values["file" i] }
  ' "$1"
}

ovantis_mime_types() {
  local settings=$1 globs=""
  local dir
  for dir in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share} /usr/share; do
    [ -f "${dir//:/}/mime/globs2" ] && { globs="${dir//:/}/mime/globs2"; break; }
  done
  local types="application/x-ovantis-packet;application/x-ovantis-group;"
  local extension mime
  while read -r extension; do
    [ -n "$globs" ] || break
    while read -r mime; do
      case ";$types" in *";$mime;"*) ;; *) types+="$mime;" ;; esac
    done < <(awk -F: -v glob="*.$(printf '%s' "$extension" | tr 'A-Z' 'a-z')" \
               '!/^#/ && tolower($3) == glob { print $2 }' "$globs")
  done < <(ovantis_media_extensions "$settings")
  printf '%s\n' "$types"
}

# PROGRAM as one quoted argument of a desktop entry's Exec key: inside double quotes '"',
# '`', '$' and '\' take a backslash, and the value's own escaping doubles every backslash.
ovantis_exec_argument() {
  local quoted=$1 slash='\'
  local special
  quoted=${quoted//"$slash"/"$slash$slash"}
  for special in '"' '`' '$'; do
    quoted=${quoted//"$special"/"$slash$special"}
  done
  quoted="\"$quoted\""
  quoted=${quoted//"$slash"/"$slash$slash"}
  printf '%s' "$quoted"
}

ovantis_desktop_entry() {
  local template=$1 program=$2 settings=$3
  local exec_value mime_types line
  exec_value=$(ovantis_exec_argument "$program")
  mime_types=$(ovantis_mime_types "$settings")
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line//@EXEC@/"$exec_value"}
    line=${line//@MIME_TYPES@/"$mime_types"}
    printf '%s\n' "$line"
  done < "$template"
}

ovantis_launcher_setting() {
  printf '[path]\napp=%s\n' "$1"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  command=${1:-}
  shift || true
  case "$command" in
    mime-types) ovantis_mime_types "$@" ;;
    desktop-entry) ovantis_desktop_entry "$@" ;;
    launcher-setting) ovantis_launcher_setting "$@" ;;
    *) echo "usage: $0 mime-types SETTINGS | desktop-entry TEMPLATE PROGRAM SETTINGS | launcher-setting PROGRAM" >&2; exit 2 ;;
  esac
fi
