#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# abi.sh check|update ABI_DIR LIBRARY HEADER...: the interface a shared library
# of ours offers, against the baseline committed in ABI_DIR for its SONAME
# (ABI_DIR/<SONAME>.abi, written by abidw from a build with debug information).
# Only the types of the given public headers count.
#   check   fails on any difference: an incompatible one names the symbols it
#           breaks; any other says how to refresh the baseline, so that every
#           change of the interface is seen and committed with the change.
#   update  writes the baseline for the library's SONAME and removes those of
#           its earlier SONAMEs: a new SONAME starts a new baseline.
set -euo pipefail
mode=$1 abi_dir=$2 library=$3
shift 3
flag=--header-file
[ "$mode" = check ] && flag=--header-file2  # abidiff: the headers of its second file, the library
headers=()
for header in "$@"; do headers+=("$flag" "$header"); done
soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
[ -n "$soname" ] || { echo "FAIL: $library has no SONAME" >&2; exit 1; }
baseline=$abi_dir/$soname.abi
refresh="cmake --build <build with debug information, e.g. build/test> --target abi-baseline, then git add abi/"

case $mode in
  update)
    rm -f "$abi_dir/${soname%%.so.*}".so.*.abi
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-undefined-syms --drop-private-types \
      "${headers[@]}" --out-file "$baseline" "$library"
    # The sources' folder is this checkout's, not the interface's.
    sed -i "s|path='$(cd "$abi_dir/.." && pwd)/|path='|g" "$baseline"
    echo "abi: wrote $baseline" ;;
  check)
    if [ ! -f "$baseline" ]; then
      echo "FAIL: no baseline for $soname: a new SONAME starts a new one. Write it with: $refresh" >&2
      exit 1
    fi
    code=0
    report=$(abidiff --drop-private-types "${headers[@]}" "$baseline" "$library") || code=$?
    if (( code & 8 )); then
      printf '%s\n' "$report" >&2
      echo "FAIL: $soname: an incompatible change of the interface (above). Keep the interface, or raise the minor version (a new SONAME) and refresh: $refresh" >&2
      exit 1
    elif (( code & 4 )); then
      printf '%s\n' "$report" >&2
      echo "FAIL: $soname: the interface changed compatibly (above). If that is meant, refresh the baseline in the same commit: $refresh" >&2
      exit 1
    elif (( code != 0 )); then
      printf '%s\n' "$report" >&2
      echo "FAIL: abidiff could not compare $baseline with $library (exit code $code)" >&2
      exit 1
    fi
    echo "abi: $soname offers the interface of its baseline" ;;
  *) echo "usage: abi.sh check|update ABI_DIR LIBRARY HEADER..." >&2; exit 2 ;;
esac
