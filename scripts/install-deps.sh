#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the app need.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-format pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
  qt6-positioning-dev libqt6positioning6-plugins
  qt6-svg-dev libqt6svg6
  qt6-httpserver-dev qt6-websockets-dev
  libgl-dev fonts-dejavu-core
  clang libclang-rt-dev # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
