#!/usr/bin/env bash
# Runs a command on the current X display with openbox managing its windows, as on a desktop.
# With "--dpi N" first, the display's resources say Xft.dpi N, so that the toolkit scales the
# programs' windows as on a screen of N dots per inch (192: twice).
set -u
dpi=""
if [ "${1-}" = "--dpi" ]; then
  dpi=$2
  shift 2
fi
# openbox reads its configuration from the system's folder, never a user's own.
wm_home=$(mktemp -d)
HOME=$wm_home XDG_CONFIG_HOME=$wm_home openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
# Xvfb forgets its resources when its last client leaves: they are merged while the window
# manager holds the display.
if [ -n "$dpi" ] && ! echo "Xft.dpi: $dpi" | xrdb -merge; then
  kill "$wm" 2>/dev/null
  rm -rf "$wm_home"
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -rf "$wm_home"
exit $status
