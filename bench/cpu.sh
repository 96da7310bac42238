#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 6. The running program: starts the real binary in Xvfb beside geo4.pal,
# starts the sweep (Alt+S), lets it run, and reports the process's CPU time
# per tick (the se.sum_exec_runtime of its threads in /proc/PID/task/*/sched,
# in nanoseconds, where /proc/PID/stat counts in 10 ms steps) and its peak
# resident memory (VmHWM). The ticks are counted nominally, the measured wall
# time over the 20 ms interval: a late tick is not made up, so if ticks were
# missed the true cost per tick is somewhat higher than reported.
# Beside it, on the same X server, the bench build's qt_floor reports its own
# CPU per tick: with --form --trace, a window of the program's widgets that
# repaints, from a prepared picture, the rectangles the program repaints
# (recorded by TRACER, sweep_trace, beforehand), the goal's floor; bare, a
# window repainting a small square, for reference. The three alternate RUNS
# times and each ratio is the median of the runs' ratios, so that one noisy
# run does not decide.
# usage: bench/cpu.sh BINARY FLOOR TRACER [SECONDS] [RUNS]   (5 seconds, 5 runs by default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: bench/cpu.sh BINARY FLOOR TRACER [SECONDS] [RUNS]"
binary=$(realpath "${1:?$usage}")
floor=$(realpath "${2:?$usage}")
tracer=$(realpath "${3:?$usage}")
seconds=${4:-5}
runs=${5:-5}

# The X server of its own: the script runs itself again inside one.
if [ -z "${SKELVANE_CPU_IN_XVFB:-}" ]; then
  exec env SKELVANE_CPU_IN_XVFB=1 "$here/../tests/e2e/x-server.sh" "$0" "$binary" "$floor" "$tracer" "$seconds" "$runs"
fi

source "$here/lib.sh"

tick_ms=20
goal_ms=0.3

# CPU time of the process's threads in milliseconds, to the nanosecond.
cpu_ms() { awk '/^se.sum_exec_runtime/ {sum += $3} END {printf "%.6f\n", sum}' /proc/"$PID"/task/*/sched; }
now() { date +%s.%N; }

# One run of the program: prints its CPU per tick in ms and its VmHWM in kB.
measure_program() {
  start_program "$binary" "$workdir"
  press alt+s
  sleep 0.5  # the mnemonic's click lands about 100 ms later; then the sweep runs
  local cpu0 t0 cpu1 t1 peak_kb
  cpu0=$(cpu_ms)
  t0=$(now)
  sleep "$seconds"
  cpu1=$(cpu_ms)
  t1=$(now)
  peak_kb=$(awk '/^VmHWM:/{print $2}' "/proc/$PID/status")
  press alt+f  # opening the File menu stops the sweep
  sleep 0.3
  press Escape
  exit_by_menu
  awk -v c0="$cpu0" -v c1="$cpu1" -v t0="$t0" -v t1="$t1" -v tick="$tick_ms" -v kb="$peak_kb" \
      'BEGIN { printf "%.4f %d\n", (c1 - c0) / ((t1 - t0) * 1000 / tick), kb }'
}

"$tracer" > "$workdir/repaints" 2>/dev/null

# Each ratio's median over the runs, from two equally long lists: SUBJECT and REFERENCE.
median_ratio() {
  local -n subject=$1 reference=$2
  local ratios=() i
  for i in "${!subject[@]}"; do ratios+=("$(awk -v p="${subject[i]}" -v f="${reference[i]}" 'BEGIN {printf "%.3f", p / f}')"); done
  echo "${ratios[*]}"
}

program_ms=()
form_ms=()
bare_ms=()
peak_kb=0
for _ in $(seq "$runs"); do
  read -r per_tick kb < <(measure_program)
  program_ms+=("$per_tick")
  peak_kb=$((kb > peak_kb ? kb : peak_kb))
  form_ms+=("$(cd "$workdir" && "$floor" "$seconds" --form --trace "$workdir/repaints")")
  bare_ms+=("$(cd "$workdir" && "$floor" "$seconds")")
done

form_ratios=$(median_ratio program_ms form_ms)
bare_ratios=$(median_ratio program_ms bare_ms)
echo "running program, CPU per tick (ms): ${program_ms[*]}"
echo "qt_floor --form --trace, CPU per tick (ms): ${form_ms[*]}"
echo "qt_floor, CPU per tick (ms): ${bare_ms[*]}"
echo "per-run program / qt_floor --form --trace: $form_ratios"
echo "per-run program / qt_floor: $bare_ratios"

# shellcheck disable=SC2086  # the ratios are one word each
awk -v p="$(median "${program_ms[@]}")" -v f="$(median "${form_ms[@]}")" -v b="$(median "${bare_ms[@]}")" \
    -v r="$(median $form_ratios)" -v rb="$(median $bare_ratios)" \
    -v tick="$tick_ms" -v goal="$goal_ms" -v kb="$peak_kb" -v runs="$runs" -v seconds="$seconds" 'BEGIN {
  printf "running program: median %.3f ms CPU a tick of %d ms (%.1f %% of one core) over %d runs of %d s, peak resident memory %.1f MiB\n",
         p, tick, 100 * p / tick, runs, seconds, kb / 1024
  printf "ratio  6. the running program: CPU per tick %.3f ms / %.1f ms = %.2f (no goal; a bare Qt window costs about as much)\n",
         p, goal, p / goal
  printf "ratio  6. for reference, the running program / a bare Qt window repainting a square (qt_floor), CPU per tick, median of %d alternating runs: %.2f (medians %.3f ms / %.3f ms; no goal)\n",
         runs, rb, p, b
  printf "ratio  6. the running program / its widgets repainting its rectangles from a prepared picture (qt_floor --form --trace), CPU per tick, median of %d alternating runs: %.2f (medians %.3f ms / %.3f ms; goal <= 1.15): %s\n",
         runs, r, p, f, r <= 1.15 ? "met" : "NOT met"
}'
