#!/usr/bin/env bash
# 6. The running program: starts the real binary in Xvfb beside geo4.pal,
# starts the sweep (Alt+S), lets it run, and reports the process's CPU time
# (utime + stime from /proc/PID/stat) per tick and its peak resident memory
# (VmHWM). The ticks are counted nominally, the measured wall time over the
# 20 ms interval: a late tick is not made up, so if ticks were missed the true
# cost per tick is somewhat higher than reported. Given a FLOOR binary (the
# bench build's qt_floor: a bare Qt window repainting a small square every
# 20 ms), it measures that too on the same X server, for comparison.
# usage: bench/cpu.sh BINARY [FLOOR] [SECONDS]   (10 seconds by default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:?usage: bench/cpu.sh BINARY [FLOOR] [SECONDS]}")
floor=${2:+$(realpath "$2")}
seconds=${3:-10}

# The X server of its own: the script runs itself again inside one.
if [ -z "${SKELVANE_CPU_IN_XVFB:-}" ]; then
  exec env SKELVANE_CPU_IN_XVFB=1 "$here/../tests/e2e/x-server.sh" "$0" "$binary" "$floor" "$seconds"
fi

source "$here/../tests/e2e/lib.sh"
workdir=$(mktemp -d)
trap 'rm -rf "$workdir" "$XDG_RUNTIME_DIR"' EXIT
cp "$here/../data/geo4.pal" "$workdir/"

tick_ms=20
goal_ms=0.3

# CPU time of the process in clock ticks (utime + stime): fields 14 and 15 of
# /proc/PID/stat, counted after the command name, which may hold spaces.
cpu_clock_ticks() { sed 's/^.*) //' "/proc/$PID/stat" | awk '{print $12 + $13}'; }
now() { date +%s.%N; }

start_program "$binary" "$workdir"
press alt+s
sleep 0.5  # the mnemonic's click lands about 100 ms later; then the sweep runs

cpu0=$(cpu_clock_ticks)
t0=$(now)
sleep "$seconds"
cpu1=$(cpu_clock_ticks)
t1=$(now)
peak_kb=$(awk '/^VmHWM:/{print $2}' "/proc/$PID/status")

press alt+f  # opening the File menu stops the sweep
sleep 0.3
press Escape
exit_by_menu

floor_ms=-1
[ -n "$floor" ] && floor_ms=$(cd "$workdir" && "$floor" "$seconds")

awk -v c0="$cpu0" -v c1="$cpu1" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" -v tick="$tick_ms" \
    -v goal="$goal_ms" -v kb="$peak_kb" -v floor="$floor_ms" 'BEGIN {
  cpu_ms = (c1 - c0) * 1000 / hz
  wall_ms = (t1 - t0) * 1000
  ticks = wall_ms / tick
  per_tick = cpu_ms / ticks
  ratio = per_tick / goal
  printf "running program: %.0f ms CPU in %.2f s (%.0f nominal ticks of %d ms, CPU counted in steps of %.0f ms),",
         cpu_ms, wall_ms / 1000, ticks, tick, 1000 / hz
  printf " %.2f %% of one core, peak resident memory %.1f MiB\n", 100 * cpu_ms / wall_ms, kb / 1024
  printf "ratio  6. the running program: CPU per tick %.3f ms / %.1f ms = %.2f (goal <= 1.00): %s\n",
         per_tick, goal, ratio, ratio <= 1 ? "met" : "NOT met"
  if (floor > 0)
    printf "ratio  6. the running program beside a bare Qt window ticking: %.3f ms / %.3f ms = %.2f (no goal)\n",
           per_tick, floor, per_tick / floor
}'
