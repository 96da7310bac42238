// SPDX-License-Identifier: MIT
// The octant sequence: the integer midpoint rule behind the circle tables, the
// outlines and the discs. All of them step this one generator, so a tabulated
// circle and a drawn circle of one radius always have the same pixels.
#pragma once

#include <cstdint>

namespace skelvane {

// Walks the points (a, b) of one octant of the circle of radius r >= 1, from
// (r, 0) counterclockwise to the 45 degree diagonal: b rises by one per step,
// a falls by at most one. The last point has a == b or a == b + 1.
struct OctantStepper {
  std::int32_t a;
  std::int32_t b = 0;
  std::int32_t d;  // the decision value, kept at 4x scale so it stays an integer

  constexpr explicit OctantStepper(std::int32_t r) : a(r), d(5 - 4 * r) {}

  constexpr bool inOctant() const { return a >= b; }

  // True when the next step lowers a: the current point is the last one with this a.
  constexpr bool fallsNext() const { return d >= 0; }

  // Moves to the next point; true when a fell by one.
  constexpr bool step() {
    const bool falls = fallsNext();
    d += falls ? 8 * (b - a) + 20 : 8 * b + 12;
    ++b;
    if (falls) --a;
    return falls;
  }
};

// The last point of the octant of radius r.
constexpr OctantStepper LastOctantPoint(std::int32_t r) {
  OctantStepper last(r);
  for (OctantStepper s(r); s.inOctant(); s.step()) last = s;
  return last;
}

// The sweep path's radius: 107 octant points ending on the diagonal make its 848-point ring.
static_assert(LastOctantPoint(150).a == 106 && LastOctantPoint(150).b == 106);
// Radius 5 ends off the diagonal, one column beyond it.
static_assert(LastOctantPoint(5).a == 4 && LastOctantPoint(5).b == 3);
// Radius 1 is a single point: the sequence leaves the octant after (1, 0).
static_assert(LastOctantPoint(1).a == 1 && LastOctantPoint(1).b == 0);

// The points BuildCircleQuadrant writes for radius r: the octant and its
// mirror image, a last point on the diagonal once.
constexpr std::int32_t QuadrantPointCount(std::int32_t r) {
  const OctantStepper last = LastOctantPoint(r);
  const std::int32_t octant = last.b + 1;
  return last.a == last.b ? 2 * octant - 1 : 2 * octant;
}
static_assert(QuadrantPointCount(150) == 213 && QuadrantPointCount(5) == 8);

}  // namespace skelvane
