#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo shop database in ./demo (once, with the report
# templates and the sound) and starts the terminal on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh" "$root/build" RelWithDebInfo -DMIRVAK_BUILD_TESTS=OFF -DMIRVAK_BUILD_BENCH=OFF
demo="$root/demo"
if [ ! -f "$demo/DBConfig.INI" ]; then
  "$root/build/src/app/mirvak-cli" demo-db "$demo"
fi
cd "$demo"
# The demo shop is Turkish: without a locale of its own the terminal shows Turkish dates and lira.
case "${LC_ALL:-${LANG:-C}}" in
  C|C.*|POSIX) export LC_ALL=tr_TR.UTF-8 ;;
esac
exec "$root/build/src/app/mirvak" "$@"
