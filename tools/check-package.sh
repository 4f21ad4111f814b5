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
# apt installs what is recommended: the kiosk session, which cage cannot start without Xwayland.
recommends="$(dpkg-deb -f "$deb" Recommends)"
for package in cage xwayland qt6-wayland; do
  grep -q "\b$package\b" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
for script in postinst prerm postrm; do
  dpkg-deb -I "$deb" "$script" >/dev/null 2>&1 || fail "the package has no $script"
done
echo "check-package: contents, Depends and Recommends of $(basename "$deb") are complete"

[ "$install" = --install ] || exit 0
export DEBIAN_FRONTEND=noninteractive
# As a store installs it: with what it recommends, the kiosk session.
apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >/dev/null
root="$(cd "$(dirname "$0")/.." && pwd)"
MIRVAK_WITH_SESSION_TOOLS=1 "$root/tools/deps.sh" >/dev/null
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
# Root's check acts for the kiosk user: the folder is to be the kiosk's.
chmod 755 "$work"
chown -R mirvak:mirvak .
mirvak-cli check
today="$(date +%F)"
mirvak-cli report daily-sales --from "$today" --to "$today" --pdf sales.pdf >/dev/null
[ -s sales.pdf ] || fail "the installed report wrote no PDF"
mirvak-cli lookup --say price.wav "TORKU BANADA" | grep -q "^say: .* lira" || fail "the installed lookup said no price"
[ "$(stat -c %s price.wav)" -gt 44100 ] || fail "the installed lookup wrote no second of speech"
mirvak-cli snapshot >/dev/null
[ -f "$HOME/.config/mirvak/mirvak-snapshot.db" ] || fail "the snapshot is not in ~/.config/mirvak"
echo "check-package: installed; mirvak-cli check and a report ran from the installed files"

# Root acts for the kiosk user: its settings file (owner and mode kept) and its rights.
export HOME=/root
cd /var/lib/mirvak
settings=/var/lib/mirvak/.config/mirvak/mirvak.INI
said="$(printf '482913\n' | mirvak-cli set-pin 2>&1)" || fail "root's set-pin: $said"
grep -q "acting for the kiosk user mirvak" <<<"$said" || fail "root's set-pin does not say whom it acted for: $said"
[ "$(stat -c '%U:%G %a' "$settings")" = "mirvak:mirvak 660" ] ||
  fail "root's set-pin left $settings as $(stat -c '%U:%G %a' "$settings")"
grep -q '^YoneticiPin=\$argon2id' "$settings" || fail "root's set-pin stored no PIN in $settings"
[ ! -e /root/.config/mirvak/mirvak.INI ] || fail "root's set-pin wrote root's own settings"
runuser -u mirvak -- mirvak-cli demo-db --cards 200 . >/dev/null
checked="$(mirvak-cli check 2>&1)" || fail "root's check failed: $checked"
grep -q "acting for the kiosk user mirvak" <<<"$checked" || fail "root's check does not say whom it acted for"
grep -qE "^OK +terminal +manager PIN +set" <<<"$checked" || fail "root's check does not see the kiosk's PIN: $checked"
# A company file the kiosk cannot write is what root's check reports, though root could write it.
chown root:root ZEO_DEMO_2020.sqlite
checked="$(mirvak-cli check 2>&1)" && fail "root's check passed a company file the kiosk cannot write: $checked"
chown mirvak:mirvak ZEO_DEMO_2020.sqlite
echo "check-package: root's set-pin and check acted for the kiosk user"

# The kiosk session as its unit starts it.
bash "$root/tools/check-kiosk-session.sh" "${MIRVAK_SESSION_SCREENSHOT:-}"

# Removing the package stops and disables the units and keeps the data folder.
systemctl enable mirvak-kiosk.service mirvak-snapshot.timer >/dev/null 2>&1 || fail "the units cannot be enabled"
apt-get -o DPkg::Lock::Timeout=600 remove -y -qq mirvak >/dev/null
for link in /etc/systemd/system/graphical.target.wants/mirvak-kiosk.service \
    /etc/systemd/system/timers.target.wants/mirvak-snapshot.timer; do
  [ ! -e "$link" ] && [ ! -L "$link" ] || fail "$link is still there after the package was removed"
done
[ -f "$settings" ] || fail "removing the package took the data folder"
echo "check-package: removed; the units are disabled and /var/lib/mirvak is kept"
