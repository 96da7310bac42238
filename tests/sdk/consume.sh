#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The SDK as a stranger gets it: install into a temporary prefix, build the
# example (a Designer form with a TXImage3) against it out of tree with
# find_package, run it offscreen and check the pixels it shows; build and run
# the gallery; build a plain C++ program against the raster library with
# find_package (no Qt) and with pkg-config alone; configure a consumer that needs both libraries from
# find_package without components; build and run a TXImage3 program through
# skelvane-ximage3.pc alone.
#   consume.sh --build BUILD_DIR EXAMPLES_DIR   installs BUILD_DIR into a temporary prefix first
#   consume.sh --prefix PREFIX EXAMPLES_DIR     uses what is installed in PREFIX (/usr after apt-get)
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
case $1 in
  --build) prefix=$scratch/prefix; cmake --install "$2" --prefix "$prefix" >/dev/null ;;
  --prefix) prefix=$2 ;;
  *) fail "usage: consume.sh --build BUILD_DIR | --prefix PREFIX, then EXAMPLES_DIR" ;;
esac
examples=$3

# The example, as a newcomer copies it.
cmake -S "$examples/layers" -B "$scratch/layers" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/layers" -j "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch "$scratch/layers/layers" --save "$scratch/layers.png" 2>/dev/null
# Pixel (x, y) of the layer is picture pixel (x, 399 - y).
expect() {
  local x=$1 y=$2 want=$3 what=$4
  local got
  got=$(convert "$scratch/layers.png" -format "%[fx:int(255*p{$x,$((399 - y))}.r+0.5)] %[fx:int(255*p{$x,$((399 - y))}.g+0.5)] %[fx:int(255*p{$x,$((399 - y))}.b+0.5)]" info:)
  [ "$got" = "$want" ] || fail "$what at ($x, $y): $got, not $want"
}
expect 5 5 "16 24 48" "background"
expect 200 200 "0 128 128" "disc fill"
expect 260 200 "255 255 255" "disc border"
expect 350 200 "255 220 0" "first dash of the ring"
expect 63 340 "230 40 40" "ring marker"
expect 60 340 "16 24 48" "ring marker's hole"
expect 100 341 "230 40 40" "plus marker"
expect 143 341 "230 40 40" "block marker"
expect 40 40 "16 16 16" "gradient start"
expect 200 40 "135 135 135" "gradient middle"
expect 380 20 "0 128 128" "clipped disc in the corner"
expect 330 0 "255 255 255" "clipped disc's border on the bottom row"
expect 200 320 "255 220 0" "clipped line across the layer"
expect 6 200 "230 40 40" "clipped marker on the left edge"
echo "consume: the example built against the installed package shows its layer"

# The gallery, the other installed example, builds against the package and draws its page.
cmake -S "$examples/gallery" -B "$scratch/gallery" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/gallery" -j "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch \
  "$scratch/gallery/gallery" "$prefix/share/skelvane/geo4.pal" "$scratch/gallery.png" 2>/dev/null ||
  fail "the gallery did not draw its page"

# No components: both libraries.
cmake -S "$(dirname "$0")/both" -B "$scratch/both" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null ||
  fail "find_package(Skelvane) without components"

# Raster alone, through the CMake package with Qt ruled out.
cmake -S "$(dirname "$0")/raster_only" -B "$scratch/raster_only" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/raster_only" >/dev/null
"$scratch/raster_only/raster_only"

# Raster alone, through pkg-config and nothing else.
pc_dir=$(dirname "$(find "$prefix/lib" -name skelvane-raster.pc -print -quit)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs skelvane-raster)
# shellcheck disable=SC2086  # the flags are words
c++ -std=c++20 "$(dirname "$0")/raster_only/main.cpp" $flags -o "$scratch/pkgconfig_consumer"
LD_LIBRARY_PATH=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir skelvane-raster) "$scratch/pkgconfig_consumer"
echo "consume: raster through find_package without Qt and through pkg-config"

# TXImage3 through skelvane-ximage3.pc and nothing else (Qt is built to need -fPIC).
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs skelvane-ximage3) || fail "skelvane-ximage3.pc does not resolve"
# shellcheck disable=SC2086  # the flags are words
c++ -std=c++20 -fPIC "$(dirname "$0")/ximage3_pc/main.cpp" $flags -o "$scratch/ximage3_pc"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch LD_LIBRARY_PATH=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir skelvane-ximage3) \
  "$scratch/ximage3_pc"
echo "consume: configured with both targets; TXImage3 through pkg-config"
