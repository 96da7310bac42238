#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up with a FIFO named geo4.pal in the working directory (run by
# x-server.sh): reading it would wait forever, so the program reads nothing and
# its window comes up with an all-black palette, whether or not a palette
# waits in the FIFO.
set -euo pipefail
binary=$1
palette=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

scratch=$(mktemp -d)
at_exit 'exec 3>&-; rm -rf "$scratch"'
mkfifo "$scratch/geo4.pal"

starts_black() {
  echo "$1"
  start_program "$binary" "$scratch"
  screenshot "$scratch/shot.png"
  expect_pixel "$scratch/shot.png" 12 12 "0 0 0" "$1"
  expect_pixel "$scratch/shot.png" 358 207 "0 0 0" "$1: sweep ring"
  exit_by_menu
}

starts_black "starts with a FIFO named geo4.pal"
# Read-write keeps the FIFO open without waiting for a reader; the palette sits in its buffer.
exec 3<>"$scratch/geo4.pal"
cat "$palette" >&3
starts_black "starts with a palette waiting in a FIFO named geo4.pal"
echo "fifo: the window came up both times"
