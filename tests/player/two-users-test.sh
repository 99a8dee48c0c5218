#!/usr/bin/env bash
# Two users of one machine, root and nobody, each starting the player of one program folder
# on one X display: each gets a player of their own, a second start of each reaches only
# their own player, and nobody, listening first where root's player would look for a
# running one, neither stops root's player nor receives what root's second start hands over.
#   two-users-test.sh PROGRAM_FOLDER SOURCE_DIR    (under xvfb-run with a window manager)
set -uo pipefail
dist=$1
source "$2/tests/package/checks.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: starting a player as another user needs root"
  exit 0
fi
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program folder, root's: nobody may not write it, so nobody's settings go to its home.
cp -a "$dist" "$work/program"
chmod -R go-w "$work/program"
printf '[main]\nlanguage=1\n' >> "$work/program/ovplayer.ini"
mkdir -p "$work/tmp" "$work/root/run" "$work/nobody"
chmod 1777 "$work/tmp"
chmod 700 "$work/root/run"
chown nobody:nogroup "$work/nobody"
# nobody's key to the display.
[ -n "${XAUTHORITY:-}" ] && cp "$XAUTHORITY" "$work/nobody/xauth" && chown nobody:nogroup "$work/nobody/xauth"
export TMPDIR=$work/tmp QT_QPA_PLATFORM=xcb
# Each runs in a subshell of its own ("( as_root ... )"), which the program replaces.
as_root() { exec env HOME="$work/root" XDG_RUNTIME_DIR= XDG_CONFIG_HOME="$work/root/config" \
  XDG_DATA_HOME="$work/root/data" XDG_CACHE_HOME="$work/root/cache" "$@"; }
as_nobody() { exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work/nobody" XDG_RUNTIME_DIR= \
  XAUTHORITY="$work/nobody/xauth" \
  XDG_CONFIG_HOME="$work/nobody/config" XDG_DATA_HOME="$work/nobody/data" XDG_CACHE_HOME="$work/nobody/cache" "$@"; }
windows_of() { xdotool search --all --onlyvisible --pid "$1" --name 'Ovantis' 2>/dev/null | wc -l; }
wait_for() { local i; for i in $(seq 1 100); do eval "$1" && return 0; sleep 0.2; done; return 1; }

# nobody listens first where root's player would look when root has no runtime folder.
squatter_folder=$work/tmp/ovantis-0
(as_nobody mkdir -m 777 "$squatter_folder")
(as_nobody python3 - "$squatter_folder" "$work/tmp/heard") <<'EOF' &
import os, socket, sys, hashlib
folder, heard = sys.argv[1], sys.argv[2]
key = b"0/" + os.path.realpath(sys.argv[1] + "/../../program").encode() + b"/"
name = "ovplayer-0-" + hashlib.sha1(key).hexdigest()[:16]
server = socket.socket(socket.AF_UNIX)
server.bind(os.path.join(folder, name))
server.listen(8)
open(heard, "w").close()
while True:
    peer, _ = server.accept()
    data = peer.recv(100)
    with open(heard, "a") as out:
        out.write(repr(data) + "\n")
    peer.close()
EOF
pids+=($!)
wait_for '[ -e "$work/tmp/heard" ]'
check "nobody listens in a folder of root's name" test -S "$(ls -d "$squatter_folder"/ovplayer-0-* | head -1)"

(as_root "$work/program/ovplayer") > "$work/root.log" 2>&1 &
root_player=$!
pids+=($root_player)
check "root's player starts and shows its window" wait_for '[ "$(windows_of $root_player)" -ge 1 ]'

(as_nobody "$work/program/ovplayer") > "$work/nobody.log" 2>&1 &
nobody_player=$!
pids+=($nobody_player)
check "nobody's player starts beside it, with a window of its own" wait_for '[ "$(windows_of $nobody_player)" -ge 1 ]'
check "root's player still runs" kill -0 $root_player

# Second starts hand their files to their own user's player only.
(as_root timeout 20 "$work/program/ovplayer" "$work/root-file.mid") > /dev/null 2>&1
check_equal "root's second start ends at once" 0 $?
(as_nobody timeout 20 "$work/program/ovplayer" "$work/nobody-file.mid") > /dev/null 2>&1
check_equal "nobody's second start ends at once" 0 $?
sleep 2
check "both players still run" kill -0 $root_player $nobody_player
check_equal "nobody's listener received nothing of root's" "" "$(cat "$work/tmp/heard")"
check "root's hand-over stays in root's settings" \
  bash -c '! grep -q root-file "$1"/config/ovantis/ovplayer.ini "$2"/nobody/config/ovantis/ovplayer.ini 2>/dev/null' _ "$work/root" "$work"
check "no player's socket lies where other users may enter" \
  bash -c '! find "$1" -type s -newer "$2" ! -path "$3/*" -perm /o+rwx 2>/dev/null | grep -q .' _ "$work" "$work/tmp/heard" "$squatter_folder"
root_socket=$(find "$work/root/cache" -type s | head -1)
check "root's socket is in root's own private folder" test -n "$root_socket"
check "nobody cannot reach root's socket" bash -c '! setpriv --reuid=nobody --regid=nogroup --clear-groups test -w "$1"' _ "$root_socket"
finish
