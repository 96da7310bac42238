#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-deps.sh [PURPOSE...]: installs the Debian packages a purpose needs,
# run (the default) and whatever the others add to it. Idempotent: does nothing
# (and says nothing) when all is there.
#   run      building and running the program and its libraries (make run)
#   package  the Debian packages and their reference (make package, make docs)
#   bench    the benchmarks (make bench)
#   test     the whole test suite (make test): run, package and the test tools
set -euo pipefail

declare -A needs
needs[run]="build-essential cmake make pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev libxcb1-dev fonts-dejavu-core"
needs[package]="dpkg-dev file doxygen qt6-tools-dev pybind11-dev python3-dev python3-numpy"
needs[bench]="libbenchmark-dev libxcb1-dev xvfb xauth xdotool
  pybind11-dev python3-dev python3-numpy python3-pil python3-matplotlib"
needs[test]="qt6-tools-dev designer-qt6 libgtest-dev libgmock-dev libxcb1-dev
  xvfb xauth xdotool imagemagick desktop-file-utils valgrind
  lintian appstream groff-base man-db abigail-tools
  weston qt6-wayland locales
  clang qemu-user g++-aarch64-linux-gnu googletest
  python3-pytest python3-hypothesis python3-pyqt6"
# What each purpose brings along besides its own list.
declare -A brings=([run]="" [package]="run" [bench]="run" [test]="run package")

purposes=("${@:-run}")
packages=()
for purpose in "${purposes[@]}"; do
  [ -n "${needs[$purpose]+set}" ] || { echo "install-deps: no purpose '$purpose' (run, package, bench, test)" >&2; exit 2; }
  for part in ${brings[$purpose]} "$purpose"; do
    read -r -d '' -a words <<<"${needs[$part]}" || true
    packages+=("${words[@]}")
  done
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: missing ${missing[*]} and neither root nor sudo is available" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
