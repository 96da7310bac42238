#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 7. Time to first frame: from exec to the window mapped with its first frame
# painted, the real binary (beside geo4.pal) against qt_floor --form (a window
# of the same widgets, fonts and sizes, its display area a prepared picture),
# alternately RUNS times on one X server; the ratio of the two medians.
# The program's first frame is a pixel of the sweep ring in the display and
# one of the legend, each in its palette colour; the form floor's is the same
# place in its display area, pure red. For reference, the bare qt_floor (its
# first frame a red square) and qt_floor --label (the same window showing one
# word) run in the same rotation: what a window and any text at all cost.
# usage: bench/first-frame.sh BINARY FLOOR WAITER [RUNS]   (15 runs by default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: bench/first-frame.sh BINARY FLOOR WAITER [RUNS]"
binary=$(realpath "${1:?$usage}")
floor=$(realpath "${2:?$usage}")
waiter=$(realpath "${3:?$usage}")
runs=${4:-15}

if [ -z "${SKELVANE_FIRST_FRAME_IN_XVFB:-}" ]; then
  exec env SKELVANE_FIRST_FRAME_IN_XVFB=1 "$here/../tests/e2e/x-server.sh" "$0" "$binary" "$floor" "$waiter" "$runs"
fi

source "$here/lib.sh"

hex() { palette_rgb "$palette" "$1" | awk '{printf "%02x%02x%02x", $1, $2, $3}'; }
# Window coordinates: the client area starts below the 19-pixel menu bar; the
# display at (8, 8) of it, its layer's rows bottom-up; the legend at (420, 50).
menu=19
ring_at=(358 $((menu + 8 + 399 - 200)))
ring=("${ring_at[@]}" "$(hex 3)")                          # layer (350, 200), the sweep ring's first dot
legend=(440 $((menu + 50 + 255 - 100)) "$(hex 127)")      # legend row 100, band colour 127

program_ms=()
form_ms=()
bare_ms=()
label_ms=()
for _ in $(seq "$runs"); do
  program_ms+=("$(cd "$workdir" && "$waiter" "${ring[@]}" "${legend[@]}" -- "$binary")")
  form_ms+=("$(cd "$workdir" && "$waiter" "${ring_at[@]}" ff0000 -- "$floor" --form)")
  bare_ms+=("$(cd "$workdir" && "$waiter" 5 5 ff0000 -- "$floor")")
  label_ms+=("$(cd "$workdir" && "$waiter" 5 5 ff0000 -- "$floor" --label)")
done

echo "first frame, program (ms): ${program_ms[*]}"
echo "first frame, qt_floor --form (ms): ${form_ms[*]}"
echo "first frame, qt_floor (ms): ${bare_ms[*]}"
echo "first frame, qt_floor --label (ms): ${label_ms[*]}"
awk -v p="$(median "${program_ms[@]}")" -v f="$(median "${form_ms[@]}")" -v b="$(median "${bare_ms[@]}")" \
    -v l="$(median "${label_ms[@]}")" -v runs="$runs" 'BEGIN {
  printf "ratio  7. for reference, time to first frame, the program / a bare Qt window (qt_floor) / that window showing one word (--label): %.1f ms / %.1f ms / %.1f ms; the program / each: %.2f, %.2f (no goal)\n",
         p, b, l, p / b, p / l
  ratio = p / f
  printf "ratio  7. time to first frame, the program / its widgets with an empty display (qt_floor --form), medians of %d alternating runs: %.1f ms / %.1f ms = %.2f (goal <= 1.05): %s\n",
         runs, p, f, ratio, ratio <= 1.05 ? "met" : "NOT met"
}'
