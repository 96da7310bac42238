#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# left-behind.sh BINARY (run by x-server.sh): a test script that fails while a
# program it started still runs (a check failed, a window never came) leaves
# no process behind, also when it started the program in a subshell. A program
# left blocked before its window would outlive the X server and the test.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
scratch=$(mktemp -d)
at_exit 'rm -rf "$scratch"'

# How a failing script starts the program: its PID goes to $scratch/pid.
starts=(
  'start_program "$binary" "$scratch"; echo "$PID" > "$scratch/pid"'
  '(start_program "$binary" "$scratch"; echo "$PID" > "$scratch/pid")'
)
for start in "${starts[@]}"; do
  echo "a script that fails after: $start"
  rm -f "$scratch/pid"
  code=0
  binary=$binary scratch=$scratch bash -c "set -euo pipefail; source '$here/lib.sh'; $start; fail 'a check failed (on purpose)'" || code=$?
  [ "$code" -ne 0 ] && [ -s "$scratch/pid" ] || fail "the script did not start the program and fail"
  pid=$(cat "$scratch/pid")
  running "$pid" && { end_process "$pid"; fail "the program (pid $pid) was left running"; }
done
echo "left-behind: no program outlived its script"
