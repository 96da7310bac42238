#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's picture (docs/skelvane.png) and the program's icon
# (data/skelvane.png) from the real program running in a virtual X server:
#   make release && scripts/make-pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/release/src/app/skelvane}
[ -x "$binary" ] || { echo "no program at $binary: run make release first" >&2; exit 1; }

"$root/tests/e2e/x-server.sh" bash -s "$root" "$binary" <<'INNER'
set -euo pipefail
root=$1
source "$root/tests/e2e/lib.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT
start_program "$2" "$root/data"
press alt+s
sleep 3.3   # about two thirds of a turn: a fresh trail with its afterglow behind
press alt+f
press Escape
screenshot "$scratch/screen.png"
read -r x y < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
read -r width height < <(window_size)
convert "$scratch/screen.png" -crop "${width}x${height}+$x+$y" +repage "$root/docs/skelvane.png"
read -r ox oy < <(client_origin)
# The icon: the radar circle of the display.
convert "$scratch/screen.png" -crop "304x304+$((ox + 8 + 48))+$((oy + 8 + 48))" +repage -resize 256x256 "$root/data/skelvane.png"
exit_by_menu
INNER
echo "wrote docs/skelvane.png and data/skelvane.png"
