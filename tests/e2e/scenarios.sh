#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end scenarios: the real program in an X server (run by x-server.sh).
set -euo pipefail
binary=$1
palette=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

scratch=$(mktemp -d)
at_exit 'rm -rf "$scratch"'
shot=$scratch/shot.png

# opens_and_closes WORKDIR WHAT RGB0: the window appears with a 525x449 client
# area below its menu bar, outside the sweep circle the display shows colour 0
# of the palette read (RGB0), and File, Exit ends the program with 0.
opens_and_closes() {
  echo "$2"
  start_program "$binary" "$1"
  local width height
  read -r width height < <(window_size)
  [ "$width" -eq 525 ] || fail "$2: window width $width"
  [ $((height - 449)) -gt 10 ] && [ $((height - 449)) -lt 40 ] || fail "$2: window height $height"
  screenshot "$shot"
  expect_pixel "$shot" 12 12 "$3" "$2"
  exit_by_menu
}

# Where X is the platform, a DISPLAY unset or empty names no display.
for without in "-u DISPLAY -u WAYLAND_DISPLAY" "-u WAYLAND_DISPLAY DISPLAY=" "DISPLAY= WAYLAND_DISPLAY=w QT_QPA_PLATFORM=xcb"; do
  # shellcheck disable=SC2086  # the words are env's arguments
  fails_to_start "without a display ($without) it says so in one line and ends" env $without "$binary"
  said_line "skelvane: no display to open the window on (DISPLAY is not set)"
  said_one_line
done
fails_to_start "with a display that is not there it says so, after Qt's reasons, and ends" \
  env -u WAYLAND_DISPLAY DISPLAY=:4093 "$binary"
said_line 'skelvane: cannot connect to the X display ":4093"'
said "qt.qpa.xcb: could not connect to display :4093"
said "Available platform plugins are:"
fails_to_start "when X, tried after Wayland, has no DISPLAY either, it says so and ends" \
  env -u DISPLAY WAYLAND_DISPLAY=nowhere QT_QPA_PLATFORM='wayland;xcb' "$binary"
said_line "skelvane: cannot connect to the X display (DISPLAY is not set)"
grep -q "^: " "$said_file" && fail "a message without a category was shown with an empty one: $(cat "$said_file")"
fails_to_start "with a platform that does not exist it says which, and which there are" env QT_QPA_PLATFORM=foo "$binary"
said 'Could not find the Qt platform plugin "foo"'
said "Available platform plugins are:"
said "offscreen"
fails_to_start "with a platform that has no screen it says so and ends" \
  env QT_QPA_PLATFORM=linuxfb:fb=/nonexistent "$binary"
said_line 'skelvane: no screen to show the window on (the platform "linuxfb" has none)'
fails_to_start "QT_DEBUG_PLUGINS's lines are not lost when the start fails" env QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=foo "$binary"
said "qt.core.plugin.factoryloader: checking directory path"
# Any value but a number below 1 asks for fatal messages, as Qt reads it.
for fatal in QT_FATAL_WARNINGS=1 QT_FATAL_WARNINGS=yes QT_FATAL_CRITICALS=yes; do
  echo "with $fatal, Qt's warning is shown and Qt aborts as asked"
  code=0
  (ulimit -c 0; env -u WAYLAND_DISPLAY DISPLAY=:4093 "$fatal" "$binary" 2> "$said_file") || code=$?
  [ "$code" -eq 134 ] || fail "$fatal: exit code $code, not Qt's abort; it said: $(cat "$said_file")"
  said "could not connect to display :4093"
done
fails_to_start "QT_FATAL_WARNINGS=0 asks for nothing fatal: the start fails as without it" \
  env -u WAYLAND_DISPLAY DISPLAY=:4093 QT_FATAL_WARNINGS=0 "$binary"
said_line 'skelvane: cannot connect to the X display ":4093"'
echo "what Qt says while starting still reaches standard error"
(cd "$scratch" && env -u XDG_RUNTIME_DIR timeout 1.5 "$binary" 2> "$said_file") || true
grep -q "XDG_RUNTIME_DIR not set" "$said_file" || fail "Qt's start-up warning was lost: $(cat "$said_file")"

mkdir "$scratch/with-palette" "$scratch/without" "$scratch/folder" "$scratch/folder/geo4.pal" "$scratch/terminal"
cp "$palette" "$scratch/with-palette/geo4.pal"
ln -s /dev/ptmx "$scratch/terminal/geo4.pal"
opens_and_closes "$scratch/with-palette" "starts with geo4.pal" "$(palette_rgb "$palette" 0)"
opens_and_closes "$scratch/without" "starts without a palette file" "0 0 0"
opens_and_closes "$scratch/folder" "starts with a folder named geo4.pal" "0 0 0"
opens_and_closes "$scratch/terminal" "starts with geo4.pal linked to a terminal, /dev/ptmx" "0 0 0"

echo "the first frame shows the overlays and the legend"
start_program "$binary" "$scratch/with-palette"
screenshot "$shot"
expect_first_frame "$shot" "$palette"
c2=$(palette_rgb "$palette" 2)
c3=$(palette_rgb "$palette" 3)
expect_pixel "$shot" 208 167 "$c2" "tick mark at (200, 240)"
expect_pixel "$shot" 208 57 "$c3" "sweep ring at (200, 350)"
expect_pixel "$shot" 421 241 "$(palette_rgb "$palette" 95)" "legend row 64"

# still WHAT / moving WHAT: two screenshots half a second apart show the
# same display, or different ones. The second stays in $shot.
digests_apart() {
  screenshot "$shot"
  display_digest "$shot"
  local before=$DIGEST
  sleep 0.5
  screenshot "$shot"
  display_digest "$shot"
  [ "$DIGEST" = "$before" ]
}
still() { digests_apart || fail "$1"; }
moving() { ! digests_apart || fail "$1"; }

echo "nothing moves before Start/Stop"
still "the display changed before the sweep was started"

echo "Alt+S starts the sweep, which reveals the banded terrain"
press alt+s
sleep 1
moving "the display did not change after Alt+S"
# (250, 220) lies a little counterclockwise from the start: band 4 (indices 128..159), fading.
index=$(palette_indices "$palette" "$(layer_pixel "$shot" 250 220)" | head -n 1)
[ -n "$index" ] && [ "$index" -ge 128 ] && [ "$index" -le 159 ] || fail "terrain at (250, 220) shows index '${index}', not band 4"

echo "opening the File menu stops the sweep, and it stays stopped"
press alt+f
sleep 0.3
press Escape
sleep 0.3
still "the sweep went on after the File menu opened"

echo "Alt+S resumes it, and Alt+S again stops it"
press alt+s
sleep 0.3
moving "the sweep did not resume"
press alt+s
sleep 0.3
still "Alt+S did not stop the sweep"
exit_by_menu

echo "e2e: all scenarios passed"
