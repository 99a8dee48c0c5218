#!/usr/bin/env bash
# Builds the suite and runs the benchmarks, which print their ratios to baselines measured
# in the same run (plain file access, gst-launch, Qt's own slider, cp -r).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The peers measured beside the player, and a sound server whose output can be recorded.
bench_packages=(pulseaudio pulseaudio-utils mpv gstreamer1.0-plugins-base-apps)
for p in "${bench_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${bench_packages[@]}"
  break
done
scripts/build.sh
build/bin/playlist_files_bench
build/bin/slider_bench 2> >(grep -v '^QStandardPaths' >&2)
build/bin/converter_bench
# A title typed into a packet editor of 32,767 clips against one of a single clip.
QT_QPA_PLATFORM=offscreen build/bin/editors_bench 2> >(grep -v "^QStandardPaths" >&2)
build/bin/engine_bench 2> >(grep -vE "^(ALSA|AL lib|QStandardPaths)" >&2)
# The disc build of about 1 GB of generated sound against cp -r (OVANTIS_DISC_BENCH_MB changes the size).
build/bin/disc_bench "${OVANTIS_DISC_BENCH_MB:-1024}"
xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb build/bin/media_bench 2> >(grep -vE '^(ALSA|AL lib)' >&2)
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/bin/player_bench 2> >(grep -vE '^(ALSA|AL lib)' >&2)
# Gaps heard between clips: the player, mpv and gst-play-1.0 recorded from a private sound
# server (OVANTIS_GAP_CLIPS short clips for the span; 2,000 by default).
xvfb-run -a -s "-screen 0 1280x1024x24" tests/support/with-window-manager.sh env QT_QPA_PLATFORM=xcb \
  build/bin/heard_gaps "${OVANTIS_GAP_CLIPS:-2000}" 2> >(grep -vE '^(ALSA|AL lib|[WNE]: )' >&2)
# Ten minutes of the real player replaying 100 short clips (OVANTIS_SOAK_SECONDS shortens it).
xvfb-run -a -s "-screen 0 1280x1024x24" tests/support/with-window-manager.sh env QT_QPA_PLATFORM=xcb \
  build/bin/player_soak "${OVANTIS_SOAK_SECONDS:-600}" 2> >(grep -vE '^(ALSA|AL lib)' >&2)
# A remote control's Next until the player announces the new title, on a private session bus.
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" tests/support/with-window-manager.sh \
  env QT_QPA_PLATFORM=xcb build/bin/remote_bench 2> >(grep -vE '^(ALSA|AL lib|QStandardPaths)|dbus-daemon' >&2)
