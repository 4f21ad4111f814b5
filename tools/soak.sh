#!/usr/bin/env bash
# A store's day in minutes: soak.sh [BUILD_DIR] [SCANS]
# Scans one barcode a (look-up clock's) second through the real main window while the SQL Server
# stand-in kills the idle session, cuts a result, restarts and stalls, every 30 scans; prints
# the scans, wrong prices, error boxes per fault and the longest return to the server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
scans="${2:-3600}"
[ -x "$build/tests/test_storeday" ] || bash "$root/tools/build.sh" "$build" Debug
cd "$build"
MIRVAK_SOAK_SCANS="$scans" QT_QPA_PLATFORM=offscreen ./tests/test_storeday -maxwarnings 0 2>&1 |
  grep -E 'QINFO|PASS|FAIL|Totals' | sed -e 's/^QINFO  : TestStoreDay::[^)]*) //'
