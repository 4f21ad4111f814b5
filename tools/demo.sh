#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo shop database in ./demo (once) and starts
# the terminal on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh" "$root/build" RelWithDebInfo -DMIRVAK_BUILD_TESTS=OFF -DMIRVAK_BUILD_BENCH=OFF
demo="$root/demo"
if [ ! -f "$demo/DBConfig.INI" ]; then
  "$root/build/src/app/mirvak-cli" demo-db "$demo"
fi
cp -n "$root/assets/urunbulunamadi.wav" "$demo/" 2>/dev/null || true
cd "$demo"
exec "$root/build/src/app/mirvak" "$@"
