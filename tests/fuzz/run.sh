#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run.sh replay|fuzz HARNESS SEEDS: a libFuzzer harness on its seed corpus.
#   replay  runs each seed once (the regression check)
#   fuzz    fuzzes for SKELVANE_FUZZ_SECONDS (default 30) from the seeds, in a
#           scratch corpus so that the tree's stays as committed, and prints the
#           run's executions and rate. A finding is kept in the working folder
#           as crash-*, leak-*, timeout-* or oom-*, and the harness's own check
#           prints what it found; the script says how to replay it.
set -euo pipefail
mode=$1 harness=$2 seeds=$3
case $mode in
  replay) exec "$harness" "$seeds"/* ;;
  fuzz) ;;
  *) echo "usage: run.sh replay|fuzz HARNESS SEEDS" >&2; exit 2 ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seconds=${SKELVANE_FUZZ_SECONDS:-30}
name=$(basename "$harness")
code=0
"$harness" "$scratch" "$seeds" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$PWD/$name-" 2>"$scratch/log" || code=$?
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' "$scratch/log" || true
if [ "$code" -ne 0 ]; then
  tail -n 60 "$scratch/log" >&2
  echo "FAIL: $name found a fault; replay it with: $harness $PWD/$name-<crash-...>" >&2
  exit 1
fi
echo "$name: $seconds s without a finding"
