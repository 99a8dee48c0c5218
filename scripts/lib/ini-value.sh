#!/usr/bin/env bash
# ovantis_set_ini_value FILE SECTION KEY VALUE: sets [SECTION] KEY=VALUE in an INI file as the
# suite's settings store does (sections and keys matched without case; a new key goes to the
# end of its section, a new section to the end of the file; the file is made when missing).
ovantis_set_ini_value() {
  local file=$1 section=$2 key=$3 value=$4 changed
  [ -f "$file" ] || : > "$file"
  changed=$(awk -v section="$section" -v key="$key" -v value="$value" '
    function flush() { if (inside && !done) { print key "=" value; done = 1 } }
    /^[ \t]*\[/ {
      flush()
      name = $0; gsub(/^[ \t]*\[|\][ \t\r]*$/, "", name)
      inside = tolower(name) == tolower(section)
      if (inside) seen = 1
      print; next
    }
    inside && !done {
      line = $0; eq = index(line, "=")
      if (eq > 0) {
        k = substr(line, 1, eq - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
        if (tolower(k) == tolower(key)) { print key "=" value; done = 1; next }
      }
    }
    { print }
    END { flush(); if (!seen) { print "[" section "]"; print key "=" value } }
  ' "$file")
  printf '%s\n' "$changed" > "$file.tmp.$$" && mv "$file.tmp.$$" "$file"
}
