#!/usr/bin/env bash
# The kiosk session of the installed package as mirvak-kiosk.service starts it, on a machine with
# no console of its own: cage on its X11 backend inside a bare X server (Xvfb at 1024x768) instead
# of on tty1, with the unit's own user, working directory, environment and ExecStart line, on the
# demo shop. A scan is typed into the session with xdotool and the screen is taken inside the
# session with grim (tesseract reads it). Checks that the session starts, that the terminal fills
# the screen, shows no title bar and shows the scanned product's price, and that nothing complains
# about the locale. Prints the time from the start to the terminal's first frame and to the price
# on screen, and the memory of the whole session (cage, Xwayland, the terminal).
#   check-kiosk-session.sh [SCREENSHOT.png]
# Root only, on a machine of its own (CI): it writes the demo shop into the kiosk's data folder.
set -euo pipefail
screenshot="${1:-}"
unit=/lib/systemd/system/mirvak-kiosk.service
fail() { echo "check-kiosk-session: $*" >&2; exit 1; }
unit_value() { sed -n "s/^$1=//p" "$unit"; }

user="$(unit_value User)"
workdir="$(unit_value WorkingDirectory)"
exec_start="$(unit_value ExecStart)"
mapfile -t unit_environment < <(unit_value Environment)
[ -n "$user" ] && [ -n "$workdir" ] && [ -n "$exec_start" ] || fail "$unit lacks User, WorkingDirectory or ExecStart"
for tool in Xvfb xdotool grim tesseract python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work="$(mktemp -d)"
chmod 755 "$work"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
as_kiosk() { runuser -u "$user" -- "$@"; }

# The demo shop in the kiosk's data folder, and a barcode whose price the terminal shows.
as_kiosk sh -c "cd '$workdir' && mirvak-cli demo-db --cards 200 . >/dev/null"
barcodes="$(python3 - "$workdir/ZEO_DEMO_2020.sqlite" <<'EOF'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT STKBARKOD FROM STKBARKOD WHERE STKBARKOD LIKE '869%' ORDER BY STKBARKOD LIMIT 20")
print("\n".join(row[0] for row in rows))
EOF
)"
barcode="" price=""
for candidate in $barcodes; do
  screen="$(cd "$workdir" && as_kiosk mirvak-cli lookup -- "$candidate" | sed -n 's/^screen: //p')"
  if [[ "$screen" == *"₺"* ]]; then
    barcode="$candidate"
    price="${screen##*₺}"
    break
  fi
done
[ -n "$barcode" ] || fail "no barcode of the demo shop shows a price"

# A bare X server for cage's X11 backend, and the session's runtime folder, the kiosk's own.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool getdisplaygeometry --display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
runtime="$work/runtime"
install -d -m 0700 -o "$user" "$runtime"
session_environment=(HOME="$(getent passwd "$user" | cut -d: -f6)" PATH=/usr/bin:/bin
  XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" WLR_BACKENDS=x11 WLR_RENDERER=pixman "${unit_environment[@]}")

frame() { # the whole session's screen now, as PPM
  as_kiosk env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 grim -t ppm - >"$1" 2>/dev/null
}
measure() { python3 "$work/measure.py" "$@"; }
cat >"$work/measure.py" <<'EOF'
# Reads binary PPM frames of grim: "shown A" is true once A is no longer the compositor's black;
# "differs A B" once more than a cursor differs above the status bar; "corners A" lists the corners that are pure black (the
# compositor's background where the terminal does not reach); "ink A Y0 Y1 SCALE OUT" (below).
import sys

def read(path):
    data = open(path, "rb").read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]

command, path = sys.argv[1], sys.argv[2]
width, height, pixels = read(path)
if command == "shown":
    sys.exit(0 if pixels.count(0) < len(pixels) * 0.9 else 1)
if command == "differs":
    # The status bar's clock changes every second and the entry's cursor blinks: neither counts.
    above_status = (height - 40) * width * 3
    other = read(sys.argv[3])[2]
    row = width * 3
    changed = 0
    for start in range(0, above_status, row):
        if pixels[start:start + row] != other[start:start + row]:
            changed += sum(1 for i in range(start, start + row, 3) if pixels[i:i + 3] != other[i:i + 3])
    sys.exit(0 if changed > 100 else 1)
if command == "size":
    print(f"{width}x{height}")
if command == "corners":
    black = []
    for name, x0, y0 in (("top left", 0, 0), ("top right", width - 8, 0),
                         ("bottom left", 0, height - 8), ("bottom right", width - 8, height - 8)):
        block = b"".join(pixels[((y0 + y) * width + x0) * 3:((y0 + y) * width + x0 + 8) * 3] for y in range(8))
        if block.count(0) == len(block):
            black.append(name)
    print(", ".join(black))
if command == "ink":
    # Rows Y0..Y1 as black ink on white (coloured text too: the price is red), shrunk by SCALE:
    # tesseract reads the very large type of the look-up better shrunk.
    y0, y1, scale, out = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
    ink = bytes(0 if min(pixels[i], pixels[i + 1], pixels[i + 2]) < 128 else 255
                for i in range(y0 * width * 3, y1 * width * 3, 3))
    rows, columns = (y1 - y0) // scale, width // scale
    shrunk = bytearray(rows * columns)
    for y in range(rows):
        for x in range(columns):
            shrunk[y * columns + x] = sum(ink[(y * scale + dy) * width + x * scale + dx]
                                          for dy in range(scale) for dx in range(scale)) // (scale * scale)
    with open(out, "wb") as file:
        file.write(b"P5\n%d %d\n255\n" % (columns, rows) + bytes(shrunk))
EOF

# The session as the unit starts it.
started="$(date +%s.%N)"
(cd "$workdir" && exec runuser -u "$user" -- env -i "${session_environment[@]}" $exec_start) >"$work/session.log" 2>&1 &
session=$!
pids+=($session)
since_start() { python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.2f}')" "$started" "$(date +%s.%N)"; }
# Polls the screen (every 50 ms, at most 15 s) until the check holds for the frame taken.
wait_for() { # OUT CHECK [ARGUMENTS...]
  local out="$1"; shift
  for _ in $(seq 300); do
    kill -0 "$session" 2>/dev/null || fail "the session ended: $(cat "$work/session.log")"
    if frame "$out" && measure "$1" "$out" "${@:2}"; then return 0; fi
    sleep 0.05
  done
  fail "waited 15 s for the screen ($1): $(cat "$work/session.log")"
}
# Takes frames until the screen has held still for half a second; prints the time (from the
# start) of its last change.
last_change() { # OUT
  local changed="" quiet=0
  cp "$1" "$work/before.ppm"
  for _ in $(seq 150); do
    sleep 0.05
    frame "$1"
    if measure differs "$1" "$work/before.ppm"; then
      changed="$(since_start)"
      quiet=0
      cp "$1" "$work/before.ppm"
    elif [ $((quiet += 1)) -ge 10 ]; then
      break
    fi
  done
  echo "${changed:-none}"
}

wait_for "$work/idle.ppm" shown
shown="$(since_start)"
# The entry takes keys once a key typed on the X server's keyboard (into cage's window, which hands
# it to the terminal) shows in it: a "WWW" every 50 ms until one does.
DISPLAY="$display" xdotool mousemove 512 384
keys=""
for _ in $(seq 300); do
  DISPLAY="$display" xdotool type WWW
  if frame "$work/typed.ppm" && measure differs "$work/typed.ppm" "$work/idle.ppm"; then keys="$(since_start)"; break; fi
  sleep 0.05
done
[ -n "$keys" ] || fail "the entry took no key within 15 s: $(cat "$work/session.log")"
# The scan replaces what was typed.
DISPLAY="$display" xdotool key ctrl+a
DISPLAY="$display" xdotool type --delay 5 "$barcode"
entered="$(since_start)"
DISPLAY="$display" xdotool key Return
cp "$work/idle.ppm" "$work/price.ppm"
priced="$(last_change "$work/price.ppm")"
[ "$priced" != none ] || fail "the screen did not change after the scan of $barcode: $(cat "$work/session.log")"
answer="$(python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.2f}')" "$entered" "$priced")"

# The session's memory: proportional set sizes of cage and everything it started.
memory_kb=0
for pid in $(pgrep -u "$user"); do
  if [ -r "/proc/$pid/smaps_rollup" ] && grep -qsa -- "$runtime" "/proc/$pid/environ"; then
    memory_kb=$((memory_kb + $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")))
  fi
done

size="$(measure size "$work/price.ppm")"
[ "$size" = 1024x768 ] || fail "the session's screen is $size, not the X server's 1024x768"
black="$(measure corners "$work/price.ppm")"
[ -z "$black" ] || fail "the terminal does not fill the screen: black at the $black corner(s)"
measure ink "$work/price.ppm" 0 40 1 "$work/top.pgm"
top="$(tesseract "$work/top.pgm" - 2>/dev/null | tr -s '[:space:]' ' ')"
if grep -qiE 'ZIRVO|MIRVAK 1\.' <<<"$top"; then
  fail "a title bar is on the customer's screen: \"$top\""
fi
# The customer's price is drawn larger than tesseract reads well: the screen is read shrunk by
# two, three and four, and the price must be among what one of them reads.
read_text=""
for scale in 2 3 4; do
  measure ink "$work/price.ppm" 0 768 "$scale" "$work/screen.pgm"
  read_text="$(tesseract "$work/screen.pgm" - 2>/dev/null | tr -s '[:space:]' ' ')"
  grep -qF "$price" <<<"$read_text" && break
done
grep -qF "$price" <<<"$read_text" || fail "the price $price of $barcode is not on the screen; it reads: $read_text"
if grep -qiE 'locale|Cannot create XWayland' "$work/session.log"; then
  fail "the session complains: $(grep -iE 'locale|XWayland' "$work/session.log")"
fi
if [ -n "$screenshot" ]; then
  as_kiosk env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 grim - >"$screenshot"
fi
echo "check-kiosk-session: full screen, no title bar, $barcode shows ₺$price." \
  "From the start: first frame ${shown} s, the entry takes keys ${keys} s, the price on screen ${priced} s" \
  "(${answer} s after Enter); session memory $((memory_kb / 1024)) MB (PSS of cage, Xwayland and the terminal)"
