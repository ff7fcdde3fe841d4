#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# only those that are missing. Quiet when all is there.
set -euo pipefail
pkgs=(cmake g++ ccache clang libclang-rt-14-dev qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libsdl2-dev libxrandr-dev
      libbenchmark-dev libfontconfig-dev locales fonts-wine fonts-dejavu-core xvfb xauth xdotool imagemagick libgl-dev
      desktop-file-utils dpkg-dev file libcsv-dev libzip-dev appstream openbox
      at-spi2-core dbus dbus-daemon python3-pyatspi)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 -qq update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 -qq install -y "${missing[@]}" >/dev/null
fi
