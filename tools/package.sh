#!/usr/bin/env bash
# Builds the Debian package mirvak_<version>_amd64.deb and checks it with lintian:
#   package.sh [BUILD_DIR]
# Without BUILD_DIR it makes a release build in build-package/; the test command hands it its own
# build, so that CI builds the programs once. Prints the package's path on its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
MIRVAK_WITH_PACKAGING_TOOLS=1 "$root/tools/deps.sh"
dir="${1:-}"
if [ -z "$dir" ]; then
  dir="$root/build-package"
  "$root/tools/build.sh" "$dir" Release -DMIRVAK_BUILD_TESTS=OFF -DMIRVAK_BUILD_BENCH=OFF
else
  cmake --build "$dir" -j"$(nproc)" --target mirvak mirvak-cli mirvak_package_files
fi
rm -f "$dir"/mirvak_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls "$dir"/mirvak_*.deb)"
# An error or a warning fails the package (the README says what lintian still notes).
lintian --fail-on error,warning "$deb" >&2
echo "$deb"
