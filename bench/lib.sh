# SPDX-License-Identifier: MIT
# Shared by the benchmarks of the running program (cpu.sh, first-frame.sh),
# sourced inside their X server: the end-to-end helpers, a working directory
# holding geo4.pal (removed on exit), and median.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
palette="$(dirname "${BASH_SOURCE[0]}")/../data/geo4.pal"
workdir=$(mktemp -d)
at_exit 'rm -rf "$workdir"'
cp "$palette" "$workdir/"

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
