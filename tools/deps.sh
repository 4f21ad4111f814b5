#!/usr/bin/env bash
# Installs the Debian 12 packages the terminal needs to build, run and test, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-odbc
  unixodbc unixodbc-dev tdsodbc libsqlite3-dev libgtest-dev libbenchmark-dev libzint-dev poppler-utils
  fonts-dejavu-core qt6-translations-l10n libxlsxwriter-dev python3
  libsodium-dev libespeak-ng-dev espeak-ng-data xvfb xauth
)
# The suite also runs the window under a bare X server (xvfb); screenshots need imagemagick.
if [ "${MIRVAK_WITH_DISPLAY_TOOLS:-0}" = 1 ]; then
  packages+=(imagemagick)
fi
# The installed kiosk session's check (tools/check-kiosk-session.sh): typing into the session,
# taking its screen and reading it.
if [ "${MIRVAK_WITH_SESSION_TOOLS:-0}" = 1 ]; then
  packages+=(xdotool grim tesseract-ocr)
fi
# What tools/package.sh needs besides the build: dpkg-shlibdeps and lintian.
if [ "${MIRVAK_WITH_PACKAGING_TOOLS:-0}" = 1 ]; then
  packages+=(dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
