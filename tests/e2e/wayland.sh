#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wayland.sh BINARY PALETTE: the real program on a Wayland compositor, weston's
# headless backend (pixman renders, so that weston-screenshooter gets a
# picture; --debug allows the screenshooter). Its first frame must show the
# palette's colours, as in the X test.
set -euo pipefail
binary=$1
palette=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

scratch=$(mktemp -d)
mkdir "$scratch/run" "$scratch/shots"
cp "$palette" "$scratch/run/geo4.pal"
at_exit 'rm -rf "$scratch"'

# Without animations: an opening window zooms in, blending its pixels for a moment.
cat >"$scratch/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
socket=skelvane-e2e-$$
weston --config="$scratch/weston.ini" --backend=headless-backend.so --socket="$socket" --use-pixman --idle-time=0 --debug \
  >"$scratch/weston.log" 2>&1 &
end_at_exit $!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$scratch/weston.log" >&2; fail "weston did not start"; }

unset DISPLAY
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

# screenshot FILE: the whole output (the screenshooter names its file itself).
screenshot() {
  (cd "$scratch/shots" && weston-screenshooter >/dev/null 2>&1)
  mv "$scratch"/shots/*.png "$1"
}

# display_corner FILE RGB0: "X Y" of the display's top-left pixel, or nothing.
# Weston places a window where it likes; the display's top row, all colour 0
# before the first sweep, is the first run of exactly 400 pixels of that colour.
display_corner() {
  local width
  width=$(identify -format %w "$1")
  convert "$1" -alpha off -depth 8 rgb:- | od -An -v -tu1 -w$((3 * width)) | awk -v want="$2" '
    found { next }
    {
      run = 0
      for (i = 1; i <= NF + 3; i += 3) {
        if (i <= NF && $i " " $(i + 1) " " $(i + 2) == want) { if (run++ == 0) start = (i - 1) / 3; continue }
        if (run == 400) { print start, NR - 1; found = 1; next }
        run = 0
      }
    }'
}

echo "the window comes up on Wayland"
(cd "$scratch/run" && exec "$binary") &
program=$!
end_at_exit "$program"
shot=$scratch/shot.png
c0=$(palette_rgb "$palette" 0)
corner=""
for _ in $(seq 50); do
  kill -0 "$program" 2>/dev/null || fail "the program ended before its window appeared"
  screenshot "$shot"
  corner=$(display_corner "$shot" "$c0")
  [ -n "$corner" ] && break
  sleep 0.2
done
[ -n "$corner" ] || fail "no display in the screenshot"

# The client area starts 8 pixels above and left of the display.
read -r display_x display_y <<<"$corner"
client_origin() { echo $((display_x - 8)) $((display_y - 8)); }

echo "its first frame shows the overlays and the legend in the palette's colours"
expect_first_frame "$shot" "$palette"
kill -0 "$program" 2>/dev/null || fail "the program ended"
echo "wayland: the first frame is right"
