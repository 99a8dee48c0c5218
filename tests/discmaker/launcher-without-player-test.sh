#!/usr/bin/env bash
# The disc launcher on a computer without the player, as a user meets it: started from a
# disc folder that carries setup.deb, it shows its message, and Enter (its default button)
# opens the package with the desktop's package installer, xdg-open, given the package as
# its one argument. Runs on the current X display under a window manager.
# Usage: launcher-without-player-test.sh PATH/TO/run
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
disc="$work/my disc"
mkdir -p "$disc" "$work/bin" "$work/config" "$work/system"
cp "$launcher" "$disc/autorun"
printf '!<arch>\n' > "$disc/setup.deb"
printf '[main]\nlanguage=2\n' > "$disc/ovplayer.ini"
cat > "$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s|' "\$#" "\$@" > "$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"

fail() { echo "FAIL: $*"; exit 1; }

PATH="$work/bin:$PATH" XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/system" "$disc/autorun" &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Ovantis$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { kill "$pid" 2>/dev/null; fail "no message window appeared"; }
[ -e "$work/opened" ] && fail "the installer was opened before the user chose it"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key --window "$window" Return
for _ in $(seq 100); do
  [ -s "$work/opened" ] && break
  sleep 0.1
done
wait "$pid"
status=$?
[ -s "$work/opened" ] || fail "xdg-open was not started"
[ "$(cat "$work/opened")" = "1|$disc/setup.deb|" ] || fail "xdg-open got: $(cat "$work/opened")"
[ "$status" -eq 0 ] || fail "the launcher ended with $status after opening the installer"
echo "PASS: the launcher opened $disc/setup.deb with xdg-open"
