#!/usr/bin/env bash
set -euo pipefail
binary=$1
palette=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT

# opens_and_closes WORKDIR WHAT: the window appears with a 525x449 client
# area below its menu bar, and File, Exit ends the program with 0.
opens_and_closes() {
  echo "$2"
  start_program "$binary" "$1"
  local width height
  read -r width height < <(window_size)
  [ "$width" -eq 525 ] || fail "$2: window width $width"
  [ $((height - 449)) -gt 10 ] && [ $((height - 449)) -lt 40 ] || fail "$2: window height $height"
  screenshot "$scratch/shot.png"
  # Outside the sweep circle the display shows colour 0 of the palette read.
  expect_pixel "$scratch/shot.png" 12 12 "$3" "$2"
  exit_by_menu
}

mkdir "$scratch/with-palette" "$scratch/without" "$scratch/folder" "$scratch/folder/geo4.pal"
cp "$palette" "$scratch/with-palette/geo4.pal"
opens_and_closes "$scratch/with-palette" "starts with geo4.pal" "$(palette_rgb "$palette" 0)"
opens_and_closes "$scratch/without" "starts without a palette file" "0 0 0"
opens_and_closes "$scratch/folder" "starts with a folder named geo4.pal" "0 0 0"

echo "e2e: all scenarios passed"
