#!/usr/bin/env bash
# Configures and builds: build.sh DIR BUILD_TYPE [CMAKE OPTIONS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
type="${2:-RelWithDebInfo}"
shift $(( $# < 2 ? $# : 2 ))
launcher=()
# A developer's machine with ccache shares compiled objects between checkouts; CI builds without it.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
