#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: asks apt only for what is missing, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra fonts-wine
  libsdl2-dev libx11-dev libv4l-dev
  libdecor-0-plugin-1-cairo libegl-mesa0 libgl1-mesa-dri
  xvfb xauth xdotool imagemagick openbox wmctrl x11-utils x11-xserver-utils weston
  desktop-file-utils libglib2.0-bin appstream man-db groff-base
  libpipewire-0.3-dev pipewire wireplumber dbus
  libglib2.0-dev libjpeg62-turbo-dev xdg-desktop-portal
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
