#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's gallery (docs/gallery.png): examples/gallery, built against
# the current build installed into a temporary prefix, draws a sample of every
# family of raster routines:
#   make release && scripts/make-gallery.sh [BUILD_DIR]    (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
[ -f "$build/CMakeCache.txt" ] || { echo "no build at $build: run make release first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$root/examples/gallery" -B "$scratch/gallery" -DCMAKE_PREFIX_PATH="$scratch/prefix" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/gallery" -j "$(nproc)" >/dev/null
mkdir -m 700 "$scratch/runtime"  # Qt wants a private runtime folder
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch/runtime \
  "$scratch/gallery/gallery" "$root/data/geo4.pal" "$root/docs/gallery.png"
echo "wrote docs/gallery.png"
