// SPDX-License-Identifier: MIT
// Plain references written from the routines' definitions that both the
// differential tests and the clipped tests check against.
#pragma once

#include "differential.h"
#include <skelvane/raster.h>

#include <cstdint>
#include <vector>

// ---- Decay rules ---------------------------------------------------------------------

// The decay rules: 0..15 fixed, 16..31 gone, from 32 up one step down within a
// band of 32 (or 16) levels whose base goes to 0, or stays where noted.
inline int DecayToBlack(int v) { return v < 16 ? v : v < 32 ? 0 : v % 32 == 0 ? 0 : v - 1; }
inline int DecayToBase(int v) { return v >= 64 && v % 32 == 0 ? v : DecayToBlack(v); }
inline int DecayToBlack16(int v) { return v < 16 ? v : v < 32 ? 0 : v % 16 == 0 ? 0 : v - 1; }
inline int FadeKeepingBase(int v) { return v < 32 || v % 32 == 0 ? v : v - 1; }
inline int Fade32(int v) { return v % 32 == 0 ? 0 : v - 1; }
inline int Fade64(int v) { return v % 64 == 0 ? 0 : v - 1; }

// ---- Scatter operations ----------------------------------------------------------------

// Element i of source, from the last to the first, applies rule to the byte at
// offset + i + source[i] of the block, counted in 64 bits, where that byte is a
// pixel of the layer inside `area`.
template <typename Rule>
void ScatterReference(TestLayer& layer, std::int64_t offset, std::int32_t count,
                      const std::vector<std::int32_t>& source, const skelvane::LayerArea& area, Rule rule) {
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::int64_t o = offset + i + source[i];
    if (o < 0) continue;  // before the block
    const std::int64_t x = o % layer.width(), y = o / layer.width();
    if (x < area.left || x > area.right || y < area.bottom || y > area.top || y >= layer.height()) continue;
    const Pixel pixel{static_cast<int>(x), static_cast<int>(y)};
    layer.set(pixel.first, pixel.second, static_cast<std::uint8_t>(rule(layer.at(pixel.first, pixel.second))));
  }
}

// ---- Point lists -----------------------------------------------------------------------

// sqrt(2) - 1 in units of 1/65536, rounded: what a diagonal step adds to the dash accumulator.
constexpr int DiagonalSurplus = 27146;
static_assert(skelvane::DiagonalStep == DiagonalSurplus);

// Point records from a call's table, two numbers each, and the list of their addresses.
struct PointRecords {
  explicit PointRecords(const Call& call) {
    for (std::size_t i = 0; i + 1 < call.table.size(); i += 2) points.push_back({call.table[i], call.table[i + 1]});
    for (const skelvane::Point& p : points) list.push_back(&p);
  }
  std::vector<skelvane::Point> points;
  std::vector<const skelvane::Point*> list;
};

inline bool IsDiagonal(const skelvane::Point& from, const skelvane::Point& to) {
  return from.x != to.x && from.y != to.y;
}

// The dashed point lists, args count, colour, pattern word, accumulator, then
// the step when `scaled`. Each point first decides whether it is drawn, and
// plot(point, colour) draws it; then each step towards a point that differs in
// both x and y from the last drawn point (point 0 until one is drawn) adds the
// diagonal surplus, and its carry passes one pattern bit undrawn. Returns the
// pattern word and the accumulator.
template <typename Plot>
Outcome DashedReference(const Call& call, bool scaled, Plot plot) {
  const PointRecords path(call);
  const int count = call.args[0];
  std::int32_t pattern = call.args[2];
  int accumulator = call.args[3];
  skelvane::Point lastDrawn = path.points[0];
  for (int i = 0; i < count; ++i) {
    bool draw = false;
    if (!scaled) {
      draw = RotatePattern(pattern);
    } else {
      accumulator += call.args[4];
      if (accumulator >= 65536) {
        accumulator -= 65536;
        draw = RotatePattern(pattern);
      } else if ((pattern & 1) != 0) {
        draw = RotatePattern(pattern);
      }
    }
    if (draw) {
      plot(path.points[i], Low(call.args[1]));
      lastDrawn = path.points[i];
    }
    if (i == count - 1) break;
    if (IsDiagonal(lastDrawn, path.points[i + 1])) {
      accumulator += DiagonalSurplus;
      if (accumulator >= 65536) {
        accumulator -= 65536;
        RotatePattern(pattern);
      }
    }
  }
  return {pattern, accumulator};
}
