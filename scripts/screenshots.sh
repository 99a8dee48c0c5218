#!/usr/bin/env bash
# Photographs the video window under Xvfb with openbox: a test video playing, and the still picture
# shown for a clip of sound. The PNGs go to build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
out="$PWD/build/screenshots"
media=$(mktemp -d)
trap 'rm -rf "$media"' EXIT
mkdir -p "$out"

gst-launch-1.0 -q videotestsrc num-buffers=125 ! video/x-raw,width=480,height=360,framerate=25/1 \
  ! jpegenc ! avimux ! filesink location="$media/bars.avi"
gst-launch-1.0 -q audiotestsrc num-buffers=200 ! wavenc ! filesink location="$media/tone.wav"
gst-launch-1.0 -q videotestsrc pattern=checkers-8 num-buffers=1 ! video/x-raw,width=240,height=180 \
  ! pngenc ! filesink location="$media/still.png"

demo=build/bin/video_window_shot
xvfb-run -a -s "-screen 0 1024x768x24" tests/support/with-window-manager.sh "$demo" "$media/bars.avi" --screenshot "$out/video-window.png" --after 2000
xvfb-run -a -s "-screen 0 1024x768x24" tests/support/with-window-manager.sh "$demo" "$media/tone.wav" --picture "$media/still.png" \
  --screenshot "$out/still-picture.png" --after 1000
# The player with the sample group, from a copy of the program folder with English chosen.
copy=$(mktemp -d)
trap 'rm -rf "$media" "$copy"' EXIT
cp -r build/dist/. "$copy/"
printf '[main]\nlanguage=1\n' >> "$copy/ovplayer.ini"
cat > "$media/player.sh" <<SCRIPT
#!/usr/bin/env bash
"$copy/ovplayer" "$copy/samples/sample.ovg" &
sleep 6
"$PWD/build/bin/screen_grab" "$out/player.png"
kill %1
SCRIPT
chmod +x "$media/player.sh"
xvfb-run -a -s "-screen 0 1024x768x24" tests/support/with-window-manager.sh "$media/player.sh"
# The tray menu in both languages, opened as a right click on the icon would open it.
for language in 1 2; do
  cat > "$media/tray.sh" <<SCRIPT
#!/usr/bin/env bash
"$PWD/build/bin/tray_menu_shot" $language 200 200 &
sleep 3
"$PWD/build/bin/screen_grab" "$out/tray-menu-$language.png"
kill %1
SCRIPT
  chmod +x "$media/tray.sh"
  xvfb-run -a -s "-screen 0 1024x768x24" tests/support/with-window-manager.sh "$media/tray.sh"
done
echo "Screenshots: $out/video-window.png $out/still-picture.png $out/player.png $out/tray-menu-1.png $out/tray-menu-2.png"
