#!/usr/bin/env bash
# Builds the benchmarks, makes the 1,000,000-card database once (MIRVAK_BENCH_DB, default
# ./bench-db) and runs every benchmark on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh" "$root/build-bench" Release -DMIRVAK_BUILD_TESTS=OFF
export MIRVAK_BENCH_DB="${MIRVAK_BENCH_DB:-$root/bench-db}"
if [ ! -f "$MIRVAK_BENCH_DB/DBConfig.INI" ]; then
  "$root/build-bench/src/app/mirvak-cli" demo-db --cards 1000000 "$MIRVAK_BENCH_DB"
fi
export QT_QPA_PLATFORM=offscreen
for b in "$root"/build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
