// SPDX-License-Identifier: MIT
// The outline of the octant walk (detail::OctantStepper) row by row, in closed
// form and exact 64-bit arithmetic for any radius up to 2^31 - 1: where the
// clipped circles and discs find their pixels on the rows they can see without
// walking there. Not installed.
//
// The walk's decision value at (a, b) is 4 F(a, b), F the circle's equation at
// the midpoint (a - 1/2, b + 1), so it keeps a while that midpoint lies inside.
// Its points are therefore (a, b) with a the integer nearest to
// sqrt(r^2 - b^2), as long as a >= b:
//   (2a - 1)^2 < 4 (r^2 - b^2) < (2a + 1)^2
// An odd square is never a multiple of 4: there are no ties, and the floor of
// the square root of 4 (r^2 - b^2) is 2a - 1 or 2a.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace skelvane::circle_rows {

constexpr std::uint64_t LargestRoot = 0xFFFFFFFF;  // the root of any 64-bit number

// floor(sqrt(n)), exactly.
[[gnu::noinline]] inline std::uint64_t FloorSqrt(std::uint64_t n) {
  std::uint64_t s = std::min(LargestRoot, static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n))));
  while (s * s > n) --s;
  while (s < LargestRoot && (s + 1) * (s + 1) <= n) ++s;
  return s;
}

// floor(sqrt(n)), found from `near`, the root of a neighbouring row: a step or
// two from it cost a few multiplications, where a square root costs several
// times that; farther, the square root. `near` becomes the root.
[[gnu::always_inline]] inline std::uint64_t FloorSqrtFrom(std::uint64_t n, std::uint64_t& near) {
  constexpr int MostSteps = 3;
  std::uint64_t s = std::min(near, LargestRoot);
  for (int step = 0; step < MostSteps; ++step) {
    if (s * s > n)
      --s;
    else if (s < LargestRoot && (s + 1) * (s + 1) <= n)
      ++s;
    else
      return near = s;
  }
  return near = FloorSqrt(n);
}

// Offsets first to last from a centre; empty when first > last.
struct Run {
  std::int64_t first;
  std::int64_t last;
};

// The octant walk in 64 bits from its point (a, b), d its decision value
// there: each Step gives the next row's point.
struct Walk {
  std::int64_t a;
  std::int64_t b;
  std::int64_t d;

  void Step() {
    const bool falls = d >= 0;
    d += falls ? 8 * (b - a) + 20 : 8 * b + 12;
    a -= falls;
    ++b;
  }
};

// The outline of radius r >= 1 about (0, 0).
class Outline {
 public:
  explicit Outline(std::int32_t r)
      : r_(r), fourRSquared_(4 * static_cast<std::uint64_t>(r) * static_cast<std::uint64_t>(r)), lastB_(FindLastB()) {}

  // The b of the octant's last point.
  std::int64_t LastOctantB() const { return lastB_; }

  // The octant's a on row b, 0 <= b <= LastOctantB().
  std::int64_t OctantA(std::int64_t b) const {
    const std::uint64_t fourB2 = 4 * static_cast<std::uint64_t>(b) * static_cast<std::uint64_t>(b);
    return static_cast<std::int64_t>((FloorSqrt(fourRSquared_ - fourB2) + 1) / 2);
  }

  // The walk at its point on row b, 0 <= b <= LastOctantB(): a in closed form,
  // and the decision value there, (2a - 1)^2 + 4 (b + 1)^2 - 4 r^2, small, so
  // exact modulo 2^64.
  Walk WalkAt(std::int64_t b) const {
    const std::int64_t a = OctantA(b);
    const auto odd = static_cast<std::uint64_t>(2 * a - 1), next = static_cast<std::uint64_t>(b + 1);
    return {a, b, static_cast<std::int64_t>(odd * odd + 4 * next * next - fourRSquared_)};
  }

  // The outline's pixels on the rows cy + t and cy - t, 0 <= t <= r, as
  // offsets x >= 0 from cx (mirrored at cx - x): one run. On the octant's rows
  // that is its point (a, t); on the others, and on a last row on the
  // diagonal, the mirror images (t, b) of the points whose a is t, a long run
  // near the top and bottom. The last offset is the disc's half width.
  [[gnu::always_inline]] Run Row(std::int64_t t) const {
    if (t <= lastB_) {
      const std::int64_t a = OctantA(t);
      if (a > t) return {a, a};
    }
    return {LastBReaching(t + 1) + 1, std::min(LastBReaching(t), lastB_)};
  }

  // The rows t on whose pair the outline has pixels at the offsets of `seen`
  // (seen.first <= r). Disc, outline and so the disc's inside are symmetric
  // about the diagonal: row t reaches offset u exactly when row u reaches t,
  // and row t's inside stops short of u exactly when row u's stops short of t.
  Run RowsWithOutlineAt(Run seen) const { return {seen.last > r_ ? 0 : Row(seen.last).first, Row(seen.first).last}; }

  // The rows t on whose pair the disc has pixels at the offsets of `seen` (seen.first <= r).
  Run RowsWithDiscAt(Run seen) const { return {0, Row(seen.first).last}; }

 private:
  // The largest b >= 0 whose a, by the rule above, is at least t, or -1:
  // 4 b^2 < 4 r^2 - (2t - 1)^2, an odd number, so 2b is at most its root.
  // 0 <= t <= r + 1.
  std::int64_t LastBReaching(std::int64_t t) const {
    const auto odd = static_cast<std::uint64_t>(std::abs(2 * t - 1));
    const std::uint64_t oddSquared = odd * odd;
    if (oddSquared > fourRSquared_) return -1;
    return static_cast<std::int64_t>(FloorSqrtFrom(fourRSquared_ - oddSquared, reachRoot_) / 2);
  }

  // The octant's rows are those b with a >= b, that is b <= LastBReaching(b):
  // they end near r / sqrt(2).
  std::int64_t FindLastB() const {
    auto inOctant = [this](std::int64_t b) { return b <= LastBReaching(b); };
    auto b = static_cast<std::int64_t>(r_ / std::numbers::sqrt2);
    while (b > 0 && !inOctant(b)) --b;
    while (inOctant(b + 1)) ++b;
    return b;
  }

  std::int64_t r_;
  std::uint64_t fourRSquared_;
  // The root found for the rows asked for last: the next row's is a step away.
  mutable std::uint64_t reachRoot_ = 0;
  std::int64_t lastB_;
};

}  // namespace skelvane::circle_rows
