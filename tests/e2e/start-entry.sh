#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# start-entry.sh BINARY WORKDIR (run by x-server.sh): starts a program the way
# its desktop entry does (Exec run in Path), checks that its window comes up
# with the first frame in the colours of WORKDIR/geo4.pal, and that File, Exit
# ends it with 0.
set -euo pipefail
binary=$1
workdir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

shot=$XDG_RUNTIME_DIR/shot.png
palette=$workdir/geo4.pal
start_program "$binary" "$workdir"
screenshot "$shot"
expect_pixel "$shot" 12 12 "$(palette_rgb "$palette" 0)" "display outside the sweep circle"
expect_pixel "$shot" 358 207 "$(palette_rgb "$palette" 3)" "sweep ring"
expect_pixel "$shot" 466 51 "$(palette_rgb "$palette" 255)" "legend row 254"
exit_by_menu
