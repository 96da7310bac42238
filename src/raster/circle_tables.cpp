// SPDX-License-Identifier: MIT
#include "expects.h"
#include <skelvane/raster.h>

#include <limits>
#include <stdexcept>

namespace skelvane {

// The sweep path's radius: 107 octant points ending on the diagonal make its 848-point ring.
static_assert(detail::LastOctantPoint(150).a == 106 && detail::LastOctantPoint(150).b == 106);
static_assert(QuadrantPointCount(150) == 213);
// Radius 5 ends off the diagonal, one column beyond it: its last point is not mirrored onto itself.
static_assert(detail::LastOctantPoint(5).a == 4 && detail::LastOctantPoint(5).b == 3);
static_assert(QuadrantPointCount(5) == 8);
// Radius 1 is a single point: the sequence leaves the octant after (1, 0).
static_assert(detail::LastOctantPoint(1).a == 1 && detail::LastOctantPoint(1).b == 0);

namespace {

// The largest radius the returning form tabulates: its tables already take tens of megabytes.
constexpr std::int32_t LargestTableRadius = 1 << 20;

// -v as 32 bits wrap it: the returning forms take any points, and INT32_MIN
// has no negation in an int32_t (it stays INT32_MIN, as the hardware gives).
std::int32_t Negated(std::int32_t v) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)); }

Point Swapped(Point p) { return {p.y, p.x}; }
Point NegatedX(Point p) { return {Negated(p.x), p.y}; }
Point NegatedY(Point p) { return {p.x, Negated(p.y)}; }
Point NegatedXY(Point p) { return {Negated(p.x), Negated(p.y)}; }

// Writes count points, from[0], from[step], ..., each passed through reflect,
// to out onward; returns the entry behind the last one written. Indexing from
// `from` keeps a backward walk from forming an address before the array.
template <typename Reflect>
Point* AppendReflected(const Point* from, std::int32_t count, std::int32_t step, Reflect reflect, Point* out) {
  for (std::int32_t k = 0; k < count; ++k) *out++ = reflect(from[k * step]);
  return out;
}

void PutSpan(Point* left, Point* right, std::int32_t row, std::int32_t halfWidth, std::int32_t y) {
  right[row] = {halfWidth, y};
  left[row] = {Negated(halfWidth), y};
}

// The number of points of a table passed to a routine that counts them in 32 bits.
std::int32_t PointCount(std::span<const Point> table) {
  if (table.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("skelvane: a circle table of more points than a 32-bit count holds");
  return static_cast<std::int32_t>(table.size());
}

}  // namespace

void BuildCircleQuadrant(std::int32_t r, Point* quadrant, std::int32_t* count) {
  RASTER_EXPECTS(r >= 1);
  std::int32_t octantCount = 0;
  for (detail::OctantStepper s(r); s.inOctant(); s.step()) quadrant[octantCount++] = {s.a, s.b};
  // A last point on the diagonal is its own mirror image and is written once.
  const Point last = quadrant[octantCount - 1];
  const std::int32_t mirrored = last.x == last.y ? octantCount - 1 : octantCount;
  AppendReflected(quadrant + mirrored - 1, mirrored, -1, Swapped, quadrant + octantCount);
  *count = octantCount + mirrored;
}

void MirrorCircleQuadrant(const Point* quadrant, Point* circle, std::int32_t n) {
  RASTER_EXPECTS(n >= 3);
  const Point* const beforeTop = quadrant + n - 2;  // the point next to (0, r)
  Point* out = AppendReflected(quadrant, n, 1, [](Point p) { return p; }, circle);
  out = AppendReflected(beforeTop, n - 2, -1, NegatedX, out);
  out = AppendReflected(quadrant, n, 1, NegatedXY, out);
  AppendReflected(beforeTop, n - 1, -1, NegatedY, out);
}

void BuildDiscSpanTables(const Point* quadrant, Point* left, Point* right, std::int32_t n, std::int32_t* count) {
  RASTER_EXPECTS(n >= 2);
  std::int32_t rows = 0;
  // Quadrant rows rise with the index, so the first point of each row has its largest x.
  for (std::int32_t k = n - 1; k >= 1; --k)
    if (quadrant[k].y != quadrant[k - 1].y) PutSpan(left, right, rows++, quadrant[k].x, quadrant[k].y);
  PutSpan(left, right, rows++, quadrant[0].x, quadrant[0].y);
  for (std::int32_t k = rows - 2; k >= 0; --k) PutSpan(left, right, rows++, right[k].x, Negated(right[k].y));
  *count = rows;
}

std::vector<Point> BuildCircleQuadrant(std::int32_t r) {
  if (r < 1) return {};
  if (r > LargestTableRadius) throw std::length_error("skelvane: BuildCircleQuadrant's radius is above 2^20");
  std::vector<Point> quadrant(static_cast<std::size_t>(QuadrantPointCount(r)));
  std::int32_t count = 0;
  BuildCircleQuadrant(r, quadrant.data(), &count);
  return quadrant;
}

std::vector<Point> MirrorCircleQuadrant(std::span<const Point> quadrant) {
  const std::int32_t n = PointCount(quadrant);
  if (n < 3) return {};
  std::vector<Point> circle(4 * quadrant.size() - 3);
  MirrorCircleQuadrant(quadrant.data(), circle.data(), n);
  return circle;
}

DiscSpans BuildDiscSpanTables(std::span<const Point> quadrant) {
  const std::int32_t n = PointCount(quadrant);
  if (n < 2) return {};
  // At most one row per point, mirrored below the centre's: 2n - 1 entries at most.
  DiscSpans spans{std::vector<Point>(2 * quadrant.size() - 1), std::vector<Point>(2 * quadrant.size() - 1)};
  std::int32_t rows = 0;
  BuildDiscSpanTables(quadrant.data(), spans.left.data(), spans.right.data(), n, &rows);
  spans.left.resize(static_cast<std::size_t>(rows));
  spans.right.resize(static_cast<std::size_t>(rows));
  return spans;
}

}  // namespace skelvane
