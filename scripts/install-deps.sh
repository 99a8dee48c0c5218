#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Ovantis need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config ccache
  # user interface
  qt6-base-dev qt6-base-dev-tools fonts-dejavu-core
  # Qt Designer's plugin interface and QUiLoader (the slider's Designer plugin; UiTools'
  # CMake package needs Qt's OpenGL one, which Debian ships apart)
  qt6-tools-dev libqt6opengl6-dev
  # media
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-tools timgm6mb-soundfont
  # X11
  libx11-dev libxtst-dev
  # the converter: the code page of legacy lists and sheets
  libuchardet-dev
  # tests and benchmarks (clang builds the fuzz targets)
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang
  # end-to-end runs: a window manager, synthetic input, X property tools
  openbox xdotool x11-utils
  # the display's resources (Xft.dpi) for runs on a scaled screen
  x11-xserver-utils
  # remote control through the session bus: a private bus per test run, and playerctl
  dbus dbus-x11 playerctl
  # what a screen reader reads: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # a notification area of the XEmbed kind, for the tray icon's end-to-end runs
  trayer
  # the desktop's files: validators, the MIME database, the clients that query it
  # (xdg-mime, which asks mimetype), AppStream, and the tools that look into packages
  desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl appstream file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
