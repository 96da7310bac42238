#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark binary (*_bench) in the given build directory, the
# Python module's (python_bench.py) and the running program's measurements
# (cpu.sh, first-frame.sh), then repeats the ratio lines of all
# of them as one summary, by benchmark number.
# Further arguments go to each binary (e.g. --benchmark_min_time=0.01 for a
# quick look).
set -euo pipefail

dir=${1:?usage: bench/run.sh BUILD_DIR [benchmark arguments...]}
shift

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
for binary in "$dir"/*_bench; do
  [ -x "$binary" ] || continue
  echo "== $(basename "$binary")"
  "$binary" "$@" | tee -a "$summary"
done

# 10. The Python module, when the build directory's tree holds it: Debian's
# Python with the build's package on its path.
python_path="$dir/../src/python"
if [ -f "$python_path/skelvane/__init__.py" ]; then
  echo "== python_bench.py"
  PYTHONPATH=$python_path /usr/bin/python3 "$(dirname "$0")/python_bench.py" "$dir/clip_bench" | tee -a "$summary"
fi

# 6. and 7. The running program, when the build directory holds it.
program="$dir/../src/app/skelvane"
if [ -x "$program" ]; then
  echo "== cpu.sh"
  "$(dirname "$0")/cpu.sh" "$program" "$dir/qt_floor" "$dir/sweep_trace" | tee -a "$summary"
  echo "== first-frame.sh"
  "$(dirname "$0")/first-frame.sh" "$program" "$dir/qt_floor" "$dir/first_frame" | tee -a "$summary"
fi

echo
echo "== Summary (each ratio: time of the first over time of the second, measured in one run)"
grep '^ratio' "$summary" | sort -s -k2,2n
if grep -q '^ratio.*NOT met' "$summary"; then echo "Some goals are not met."; else echo "All goals met."; fi
