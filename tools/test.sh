#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh" "$root/build-test" Debug
cd "$root/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
# The Debian package from the same build, its contents and Depends; on CI (MIRVAK_INSTALL_CHECK=1,
# a machine of its own) it is also installed and its programs run from the installed files.
deb="$(bash "$root/tools/package.sh" "$root/build-test" | tail -n 1)"
install=()
if [ "${MIRVAK_INSTALL_CHECK:-0}" = 1 ]; then
  install=(--install)
fi
bash "$root/tools/check-package.sh" "$deb" "${install[@]}"
