#!/usr/bin/env bash
# Checks a built package: its contents and its dependencies; with --install (CI, as root, on a
# machine of its own) it installs it with apt, which pulls the dependencies, and runs the
# installed programs on a demo shop.
set -euo pipefail
deb="$(realpath "$1")"
install="${2:-}"
fail() { echo "check-package: $*" >&2; exit 1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for path in ./usr/bin/mirvak ./usr/bin/mirvak-cli \
    ./usr/share/mirvak/FRF/SatisRap.frf ./usr/share/mirvak/FRF/HesapRap.frf \
    ./usr/share/mirvak/FRF/DepartmanRap.frf ./usr/share/mirvak/KasaRap.frf \
    ./usr/share/mirvak/urunbulunamadi.wav ./usr/share/applications/mirvak.desktop \
    ./usr/share/icons/hicolor/scalable/apps/mirvak.svg \
    ./usr/share/man/man1/mirvak.1.gz ./usr/share/man/man1/mirvak-cli.1.gz \
    ./lib/systemd/system/mirvak-kiosk.service ./lib/systemd/system/mirvak-snapshot.service \
    ./lib/systemd/system/mirvak-snapshot.timer ./lib/systemd/system/mirvak-export-plu.service \
    ./lib/systemd/system/mirvak-export-plu.timer ./usr/share/doc/mirvak/copyright; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6sql6-sqlite libqt6sql6-odbc tdsodbc libzint qt6-translations-l10n \
    libespeak-ng1 espeak-ng-data; do
  grep -q "\b$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
grep -q -- "-dev\b" <<<"$depends" && fail "Depends names a development package: $depends"
echo "check-package: contents and Depends of $(basename "$deb") are complete"

[ "$install" = --install ] || exit 0
export DEBIAN_FRONTEND=noninteractive
# The kiosk compositor it recommends is not needed here.
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$deb" >/dev/null
version="$(dpkg-deb -f "$deb" Version)"
[ "$(mirvak-cli --version)" = "mirvak-cli $version" ] || fail "mirvak-cli --version: $(mirvak-cli --version)"
[ "$(mirvak --version)" = "mirvak $version" ] || fail "mirvak --version: $(mirvak --version)"
getent passwd mirvak >/dev/null || fail "no user mirvak"
[ -d /var/lib/mirvak ] || fail "no /var/lib/mirvak"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home"
mkdir -p "$HOME"
mirvak-cli demo-db --cards 200 demo >/dev/null
cd demo
mirvak-cli check
today="$(date +%F)"
mirvak-cli report daily-sales --from "$today" --to "$today" --pdf sales.pdf >/dev/null
[ -s sales.pdf ] || fail "the installed report wrote no PDF"
mirvak-cli lookup --say price.wav "TORKU BANADA" | grep -q "^say: .* lira" || fail "the installed lookup said no price"
[ "$(stat -c %s price.wav)" -gt 44100 ] || fail "the installed lookup wrote no second of speech"
mirvak-cli snapshot >/dev/null
[ -f "$HOME/.config/mirvak/mirvak-snapshot.db" ] || fail "the snapshot is not in ~/.config/mirvak"
echo "check-package: installed; mirvak-cli check and a report ran from the installed files"
