#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# first-frame-waiter.sh WAITER BINARY PALETTE (run by x-server.sh): the waiter
# behind the first-frame benchmark times the program's first frame, and gives
# up with a message and a non-zero exit code, instead of waiting forever, when
# the program ends before its window shows or shows none; a program it gave up
# on does not outlive it. Each run has a timeout far above the waiter's own.
set -euo pipefail
waiter=$1
binary=$2
palette=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
scratch=$(mktemp -d)
at_exit 'rm -rf "$scratch"'
cp "$palette" "$scratch/geo4.pal"

# The display's top-left pixel in window coordinates (below the 19-pixel menu
# bar), in palette colour 0 before the first sweep.
corner=(12 $((19 + 12)) "$(palette_rgb "$palette" 0 | awk '{printf "%02x%02x%02x", $1, $2, $3}')")

# wait_for COMMAND...: runs the waiter on COMMAND; its exit code goes to $code,
# what it printed to $scratch/out and $scratch/err.
wait_for() {
  code=0
  (cd "$scratch" && timeout 30 "$waiter" "${corner[@]}" -- "$@") > "$scratch/out" 2> "$scratch/err" || code=$?
  [ "$code" -ne 124 ] || fail "the waiter was still waiting after 30 s"
}

echo "the program's first frame is timed"
wait_for "$binary"
[ "$code" -eq 0 ] && grep -qE '^[0-9]+\.[0-9]$' "$scratch/out" ||
  fail "exit code $code, printed '$(cat "$scratch/out")', said: $(cat "$scratch/err")"

echo "a program that ends before its window shows: the waiter says so and fails"
wait_for /bin/false
[ "$code" -ne 0 ] && grep -q "the program ended (exit code 1)" "$scratch/err" ||
  fail "exit code $code, said: $(cat "$scratch/err")"

echo "a program that shows no window: the waiter gives up, and ends it"
wait_for sh -c 'echo $$ > pid; exec sleep 600'
[ "$code" -ne 0 ] && grep -q "no window showed" "$scratch/err" || fail "exit code $code, said: $(cat "$scratch/err")"
pid=$(cat "$scratch/pid")
running "$pid" && { end_process "$pid"; fail "the program it gave up on was left running"; }
echo "first-frame-waiter: it times a first frame and gives up on none"
