#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-twice.sh BUILD_DIR: installs the build tree into two prefixes at the
# same time, a few rounds, and compares the two: the same files, alike but for
# the prefix each names (compressed files compared unpacked).
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# text PREFIX FILE: the file's bytes with its prefix written as PREFIX.
text() {
  case $2 in
    *.gz) zcat "$2" | sed "s|$1|PREFIX|g" ;;
    *) sed "s|$1|PREFIX|g" "$2" ;;
  esac
}

for round in 1 2 3; do
  a=$scratch/$round/a
  b=$scratch/$round/b
  cmake --install "$build" --prefix "$a" >"$scratch/a.log" 2>&1 &
  first=$!
  cmake --install "$build" --prefix "$b" >"$scratch/b.log" 2>&1 || { cat "$scratch/b.log" >&2; fail "install to $b"; }
  wait "$first" || { cat "$scratch/a.log" >&2; fail "install to $a"; }
  diff <(cd "$a" && find . | sort) <(cd "$b" && find . | sort) || fail "round $round: the prefixes hold other files"
  while read -r file; do
    cmp -s <(text "$a" "$a/$file") <(text "$b" "$b/$file") || fail "round $round: $file differs beyond its prefix"
  done < <(cd "$a" && find . -type f)
done
echo "install-twice: two installs at once gave the same tree, three times"
