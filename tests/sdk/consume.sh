#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The SDK as a stranger gets it, from an install in a prefix.
# With the raster library's development files alone (libskelvane-raster-dev):
# a plain C++ program built against the raster library with find_package (Qt
# ruled out) and with pkg-config alone; find_package without components gives
# raster alone, and asking for ximage3 fails saying what is missing.
# With both libraries' files: the example (a Designer form with a TXImage3)
# built out of tree with find_package and run offscreen, its pixels checked;
# the gallery built and run; the raster program again; find_package without
# components gives both; a TXImage3 program built through skelvane-ximage3.pc
# alone.
#   consume.sh --build BUILD_DIR EXAMPLES_DIR          installs the raster library's components of
#                                                      BUILD_DIR alone into a temporary prefix, then all
#   consume.sh --prefix PREFIX EXAMPLES_DIR            both libraries' files are in PREFIX (/usr after apt-get)
#   consume.sh --raster-prefix PREFIX EXAMPLES_DIR     only the raster library's are in PREFIX
set -euo pipefail
sdk=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: consume.sh --build BUILD_DIR | --prefix PREFIX | --raster-prefix PREFIX, then EXAMPLES_DIR"
examples=$3

# pkg_config PREFIX ARGS...: pkg-config, told where PREFIX keeps our files.
pkg_config() {
  local pc_dir
  pc_dir=$(dirname "$(find "$1/lib" -name skelvane-raster.pc -print -quit)")
  PKG_CONFIG_PATH=$pc_dir pkg-config "${@:2}"
}

# A program of the raster library alone, through the CMake package with Qt
# ruled out and through pkg-config and nothing else.
consume_raster() {
  local prefix=$1 work=$2
  cmake -S "$sdk/raster_only" -B "$work/raster_only" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/raster_only" >/dev/null
  "$work/raster_only/raster_only"
  local flags
  flags=$(pkg_config "$prefix" --cflags --libs skelvane-raster)
  # shellcheck disable=SC2086  # the flags are words
  c++ -std=c++20 "$sdk/raster_only/main.cpp" $flags -o "$work/pkgconfig_consumer"
  LD_LIBRARY_PATH=$(pkg_config "$prefix" --variable=libdir skelvane-raster) "$work/pkgconfig_consumer"
  echo "consume: raster through find_package without Qt and through pkg-config"
}

# Where the image library's development files are missing, find_package
# leaves ximage3 out and says so when it is required.
consume_without_ximage3() {
  local prefix=$1 work=$2
  cmake -S "$sdk/no_components" -B "$work/no_components" -DCMAKE_PREFIX_PATH="$prefix" -DINSTALLED=raster \
    >/dev/null || fail "find_package(Skelvane) without components, with raster's files alone"
  if cmake -S "$examples/layers" -B "$work/layers" -DCMAKE_PREFIX_PATH="$prefix" >"$work/layers.log" 2>&1; then
    fail "the example configured without ximage3's development files"
  fi
  # CMake wraps the message: one line, one space between words.
  tr -s ' \n' '  ' <"$work/layers.log" |
    grep -qF "ximage3 has no development files in $prefix (on Debian: libskelvane-ximage3-dev)" ||
    { cat "$work/layers.log" >&2; fail "asking for ximage3 without its files does not say what is missing"; }
  echo "consume: without ximage3's files, raster alone, and ximage3 asked for says what is missing"
}

# Pixel (x, y) of the example's layer is picture pixel (x, 399 - y).
expect() {
  local picture=$1 x=$2 y=$3 want=$4 what=$5
  local got
  got=$(convert "$picture" -format "%[fx:int(255*p{$x,$((399 - y))}.r+0.5)] %[fx:int(255*p{$x,$((399 - y))}.g+0.5)] %[fx:int(255*p{$x,$((399 - y))}.b+0.5)]" info:)
  [ "$got" = "$want" ] || fail "$what at ($x, $y): $got, not $want"
}

consume_ximage3() {
  local prefix=$1 work=$2
  # The example, as a newcomer copies it.
  cmake -S "$examples/layers" -B "$work/layers" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/layers" -j "$(nproc)" >/dev/null
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch "$work/layers/layers" --save "$work/layers.png" 2>/dev/null
  local picture=$work/layers.png
  expect "$picture" 5 5 "16 24 48" "background"
  expect "$picture" 200 200 "0 128 128" "disc fill"
  expect "$picture" 260 200 "255 255 255" "disc border"
  expect "$picture" 350 200 "255 220 0" "first dash of the ring"
  expect "$picture" 63 340 "230 40 40" "ring marker"
  expect "$picture" 60 340 "16 24 48" "ring marker's hole"
  expect "$picture" 100 341 "230 40 40" "plus marker"
  expect "$picture" 143 341 "230 40 40" "block marker"
  expect "$picture" 40 40 "16 16 16" "gradient start"
  expect "$picture" 200 40 "135 135 135" "gradient middle"
  expect "$picture" 380 20 "0 128 128" "clipped disc in the corner"
  expect "$picture" 330 0 "255 255 255" "clipped disc's border on the bottom row"
  expect "$picture" 200 320 "255 220 0" "clipped line across the layer"
  expect "$picture" 6 200 "230 40 40" "clipped marker on the left edge"
  echo "consume: the example built against the installed package shows its layer"

  # The gallery, the other installed example, builds against the package and draws its page.
  cmake -S "$examples/gallery" -B "$work/gallery" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/gallery" -j "$(nproc)" >/dev/null
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch \
    "$work/gallery/gallery" "$prefix/share/skelvane/geo4.pal" "$work/gallery.png" 2>/dev/null ||
    fail "the gallery did not draw its page"

  cmake -S "$sdk/no_components" -B "$work/no_components" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null ||
    fail "find_package(Skelvane) without components"

  # TXImage3 through skelvane-ximage3.pc and nothing else (Qt is built to need -fPIC).
  local flags
  flags=$(pkg_config "$prefix" --cflags --libs skelvane-ximage3) || fail "skelvane-ximage3.pc does not resolve"
  # shellcheck disable=SC2086  # the flags are words
  c++ -std=c++20 -fPIC "$sdk/ximage3_pc/main.cpp" $flags -o "$work/ximage3_pc"
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch \
    LD_LIBRARY_PATH=$(pkg_config "$prefix" --variable=libdir skelvane-ximage3) "$work/ximage3_pc"
  echo "consume: configured with both targets; TXImage3 through pkg-config"
}

case $1 in
  --build)
    for component in raster raster_dev; do
      cmake --install "$2" --prefix "$scratch/raster-prefix" --component $component >/dev/null
    done
    mkdir "$scratch/raster" "$scratch/both"
    consume_raster "$scratch/raster-prefix" "$scratch/raster"
    consume_without_ximage3 "$scratch/raster-prefix" "$scratch/raster"
    cmake --install "$2" --prefix "$scratch/prefix" >/dev/null
    consume_raster "$scratch/prefix" "$scratch/both"
    consume_ximage3 "$scratch/prefix" "$scratch/both" ;;
  --prefix)
    consume_raster "$2" "$scratch"
    consume_ximage3 "$2" "$scratch" ;;
  --raster-prefix)
    consume_raster "$2" "$scratch"
    consume_without_ximage3 "$2" "$scratch" ;;
  *) fail "usage: consume.sh --build BUILD_DIR | --prefix PREFIX | --raster-prefix PREFIX, then EXAMPLES_DIR" ;;
esac
