#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the radar palette (256 entries of red, green, blue, 0) to stdout:
#   scripts/make-palette.sh > data/geo4.pal
# Copy and change the colours below to make a palette of your own.
set -euo pipefail

# Fixed colours 0..15: 0 is where a pixel has faded out; 2 draws the rings,
# axes and ticks, 3 the ring of the sweep. They must stand out against every band.
fixed=(
  "0 0 0"       "40 40 40"   "255 96 255"  "96 255 255"
  "64 64 64"    "80 80 80"   "96 96 96"    "112 112 112"
  "128 128 128" "144 144 144" "160 160 160" "176 176 176"
  "192 192 192" "208 208 208" "224 224 224" "255 255 255"
)

# Elevation bands, index / 32, at full brightness: from low ground in deep
# blue-green through greens, yellow and browns to near white for the peaks.
bands=(
  "0 84 120"    "0 132 120"   "36 160 64"   "124 188 52"
  "226 212 72"  "210 146 60"  "160 100 56"  "244 244 236"
)

# Brightness within a band: the low five bits, 31 full colour, 0 a dim glow
# (about a fifth), falling evenly so the afterglow darkens step by step.
palette=""
for ((i = 0; i < 256; i++)); do
  if ((i < 16)); then
    read -r r g b <<< "${fixed[$i]}"
  else
    read -r r g b <<< "${bands[$((i / 32))]}"
    scale=$(( 50 * 31 + 205 * (i % 32) ))  # over 255 * 31
    r=$(( r * scale / (255 * 31) )) g=$(( g * scale / (255 * 31) )) b=$(( b * scale / (255 * 31) ))
  fi
  printf -v bytes '\\x%02x\\x%02x\\x%02x\\x00' "$r" "$g" "$b"
  palette+=$bytes
done
printf "$palette"
