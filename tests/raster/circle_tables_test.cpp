// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>
#include <vector>

using namespace skelvane;

namespace {

using Points = std::vector<Pixel>;  // (x, y) offsets, comparable and printable

// Every buffer starts full of this value, so an entry written behind a table shows.
constexpr Point Sentinel{std::numeric_limits<std::int32_t>::min(), 7};
// Must hold the longest table built through the pointer forms: at radius 200 the quadrant has 284
// points, and its ring 4 * 284 - 3 = 1133.
constexpr std::size_t Room = 2000;

// The first `count` entries of a buffer; fails when anything behind them was written.
Points Written(const std::vector<Point>& buffer, std::int32_t count) {
  EXPECT_GE(count, 0);
  // A negative count becomes a huge index here, so the loop is skipped; the check above has
  // already failed the test, and the points returned are none.
  for (std::size_t i = static_cast<std::size_t>(count); i < buffer.size(); ++i) {
    if (buffer[i].x != Sentinel.x || buffer[i].y != Sentinel.y) {
      ADD_FAILURE() << "entry " << i << " written behind a table of " << count;
      break;
    }
  }
  Points points;
  for (std::int32_t i = 0; i < count; ++i) points.push_back({buffer[i].x, buffer[i].y});
  return points;
}

// The rest of the buffer holds the sentinel, so a routine that reads past the count it was given
// picks up values that belong to no circle.
std::vector<Point> ToBuffer(const Points& points) {
  std::vector<Point> buffer(Room, Sentinel);
  for (std::size_t i = 0; i < points.size(); ++i) buffer[i] = {points[i].first, points[i].second};
  return buffer;
}

std::int32_t Count(const Points& points) { return static_cast<std::int32_t>(points.size()); }

Points Quadrant(int r) {
  std::vector<Point> buffer(Room, Sentinel);
  // Starts at a value no table can have, so a routine that never stores its count fails in
  // Written.
  std::int32_t count = -1;
  BuildCircleQuadrant(r, buffer.data(), &count);
  return Written(buffer, count);
}

Points FullCircle(const Points& quadrant) {
  const std::vector<Point> in = ToBuffer(quadrant);
  std::vector<Point> buffer(Room, Sentinel);
  MirrorCircleQuadrant(in.data(), buffer.data(), Count(quadrant));
  // Four quadrants of n points share their end points, which leaves 4 * (n - 1) different ones;
  // the start is then repeated to close the ring. For radius 2, n is 4 and the ring has 13
  // entries.
  return Written(buffer, 4 * Count(quadrant) - 3);
}

struct Spans {
  Points left;
  Points right;
};

Spans SpanTables(const Points& quadrant) {
  const std::vector<Point> in = ToBuffer(quadrant);
  std::vector<Point> left(Room, Sentinel);
  std::vector<Point> right(Room, Sentinel);
  std::int32_t count = -1;
  BuildDiscSpanTables(in.data(), left.data(), right.data(), Count(quadrant), &count);
  // Both sides share one count, as each row has one left and one right end.
  return {Written(left, count), Written(right, count)};
}

// True for a step to one of the eight surrounding pixels; a point is not its own neighbour, so a
// path that stands still fails too.
bool AreNeighbours(Pixel p, Pixel q) {
  return std::max(std::abs(p.first - q.first), std::abs(p.second - q.second)) == 1;
}

// Takes its own copy, since sorting would destroy the path order that the callers still check.
bool HasRepeats(Points points) {
  std::sort(points.begin(), points.end());
  return std::adjacent_find(points.begin(), points.end()) != points.end();
}

struct QuadrantCase {
  int r;
  Points expected;
};

void PrintTo(const QuadrantCase& c, std::ostream* os) { *os << "R" << c.r; }

class SmallQuadrantTest : public testing::TestWithParam<QuadrantCase> {};

// For radius 2 the octant is (2, 0), (2, 1); swapping x and y and reversing the order gives (1,
// 2), (0, 2).
TEST_P(SmallQuadrantTest, ListsTheOctantThenItsMirrorImage) {
  EXPECT_EQ(Quadrant(GetParam().r), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Radii, SmallQuadrantTest,
    testing::Values(QuadrantCase{1, {{1, 0}, {0, 1}}},
                    QuadrantCase{2, {{2, 0}, {2, 1}, {1, 2}, {0, 2}}},
                    // The octant ends on the diagonal: (3, 3) is written once.
                    QuadrantCase{4, {{4, 0}, {4, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 4}, {0, 4}}},
                    // The octant ends off the diagonal at (4, 3).
                    QuadrantCase{5, {{5, 0}, {5, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 5}, {0, 5}}}),
    testing::PrintToStringParamName());

TEST(CircleTables, Radius2RingRunsCounterclockwiseBackToItsStart) {
  const Points expected{{2, 0},  {2, 1},   {1, 2},   {0, 2},  {-1, 2}, {-2, 1}, {-2, 0},
                        {-2, -1}, {-1, -2}, {0, -2}, {1, -2}, {2, -1}, {2, 0}};
  EXPECT_EQ(FullCircle(Quadrant(2)), expected);
}

// Rows run from y = r down to -r. The top and bottom rows of radius 1 hold a single pixel, so left
// and right are equal there.
TEST(CircleTables, Radius1SpansAreThreeRows) {
  const Spans spans = SpanTables(Quadrant(1));
  EXPECT_EQ(spans.left, (Points{{0, 1}, {-1, 0}, {0, -1}}));
  EXPECT_EQ(spans.right, (Points{{0, 1}, {1, 0}, {0, -1}}));
}

TEST(CircleTables, Radius150IsTheSweepPath) {
  const Points quadrant = Quadrant(150);
  // Rows 0 to 106 give 107 octant points. The last, (106, 106), is its own mirror image, so only
  // 106 more follow: 213.
  ASSERT_EQ(quadrant.size(), 213u);
  EXPECT_EQ(quadrant[0], Pixel(150, 0));
  EXPECT_EQ(quadrant[106], Pixel(106, 106));
  EXPECT_EQ(quadrant[107], Pixel(105, 107));
  EXPECT_EQ(quadrant[212], Pixel(0, 150));

  const Points ring = FullCircle(quadrant);
  ASSERT_EQ(ring.size(), 849u);
  // The axes are met every 212 entries, one less than the quadrant's count: at 212, 424, 636 and
  // 848.
  const std::map<int, Pixel> entries{{1, {150, 1}},    {212, {0, 150}},  {213, {-1, 150}}, {424, {-150, 0}},
                                     {636, {0, -150}}, {847, {150, -1}}, {848, {150, 0}}};
  for (const auto& [index, point] : entries) EXPECT_EQ(ring[index], point) << "entry " << index;
  int straight = 0;
  int diagonal = 0;
  for (int i = 0; i < 848; ++i) {  // entry 848 repeats entry 0, so this closes the ring
    const bool isDiagonal = ring[i].first != ring[i + 1].first && ring[i].second != ring[i + 1].second;
    ++(isDiagonal ? diagonal : straight);
  }
  // Each octant climbs 106 rows while its x falls from 150 to 106: 44 diagonal steps and 62
  // straight ones, times eight.
  EXPECT_EQ(straight, 496);
  EXPECT_EQ(diagonal, 352);

  const Spans spans = SpanTables(quadrant);
  ASSERT_EQ(spans.right.size(), 301u);
  // Several outline points can share a row near the top; the table keeps the widest. Row 150
  // reaches out to x = 12.
  EXPECT_EQ(Points(spans.right.begin(), spans.right.begin() + 4), (Points{{12, 150}, {21, 149}, {27, 148}, {32, 147}}));
  EXPECT_EQ(spans.right[150], Pixel(150, 0));
  EXPECT_EQ(spans.right[300], Pixel(12, -150));
  EXPECT_EQ(spans.left[0], Pixel(-12, 150));
}

TEST(CircleTables, QuadrantCountsOfTheRingRadii) {
  // An octant of k points gives 2k, or 2k - 1 when it ends on the diagonal, so the odd counts
  // belong to radii whose octant ends there.
  const std::map<int, std::size_t> counts{{30, 43}, {60, 86}, {90, 128}, {120, 171}, {150, 213}, {175, 248}};
  for (const auto& [r, n] : counts) EXPECT_EQ(Quadrant(r).size(), n) << "r = " << r;
}

// The capacity a caller sizes its table by is exactly what is written, on and off the diagonal.
TEST(CircleTables, QuadrantPointCountIsTheCountWritten) {
  for (int r = 1; r <= 200; ++r) EXPECT_EQ(QuadrantPointCount(r), Count(Quadrant(r))) << "r = " << r;
}

TEST(CircleTables, QuadrantsAreUnbrokenPathsOnTheCircle) {
  for (int r = 1; r <= 200; ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    const Points quadrant = Quadrant(r);
    ASSERT_GE(quadrant.size(), 2u);
    EXPECT_EQ(quadrant.front(), Pixel(r, 0));
    EXPECT_EQ(quadrant.back(), Pixel(0, r));
    EXPECT_FALSE(HasRepeats(quadrant));
    // The last point has no successor and is left out of the loop; its position was already
    // compared with (0, r) above.
    for (std::size_t i = 0; i + 1 < quadrant.size(); ++i) {
      ASSERT_TRUE(AreNeighbours(quadrant[i], quadrant[i + 1])) << "entry " << i;
      // Within half a pixel of the true circle: (r - 1/2)^2 < x^2 + y^2 < (r + 1/2)^2, times 4.
      const auto [x, y] = quadrant[i];
      // The factor 4 removes the halves, so the comparison stays in integers. For r = 2 the point
      // (2, 1) gives 20, between 9 and 25.
      const int distance4 = 4 * (x * x + y * y);
      EXPECT_GT(distance4, (2 * r - 1) * (2 * r - 1)) << "entry " << i;
      EXPECT_LT(distance4, (2 * r + 1) * (2 * r + 1)) << "entry " << i;
    }
  }
}

TEST(CircleTables, RingsCloseOnceAroundTheCentre) {
  // Starts at 2 because the quadrant of radius 1 has only two points, fewer than a ring needs.
  for (int r = 2; r <= 200; ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    const Points quadrant = Quadrant(r);
    const int n = Count(quadrant);
    const Points ring = FullCircle(quadrant);
    ASSERT_EQ(Count(ring), 4 * n - 3);
    // Neighbouring quadrants share their axis point, so the axes lie n - 1 entries apart, not n.
    EXPECT_EQ(ring[n - 1], Pixel(0, r));
    EXPECT_EQ(ring[2 * n - 2], Pixel(-r, 0));
    EXPECT_EQ(ring[3 * n - 3], Pixel(0, -r));
    EXPECT_EQ(ring.back(), ring.front());
    // The closing entry repeats the first on purpose and has to be dropped before looking for
    // repeats.
    const Points distinct(ring.begin(), ring.end() - 1);
    EXPECT_FALSE(HasRepeats(distinct));
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
      const auto [x0, y0] = ring[i];
      const auto [x1, y1] = ring[i + 1];
      ASSERT_TRUE(AreNeighbours(ring[i], ring[i + 1])) << "entry " << i;
      // The cross product of two successive points is positive when the second lies
      // counterclockwise of the first, with y pointing up: (2, 0) to (2, 1) gives 2 * 1 - 0 * 2 =
      // 2.
      ASSERT_GT(x0 * y1 - y0 * x1, 0) << "entry " << i << " does not turn counterclockwise";
    }
  }
}

TEST(CircleTables, SpansHoldTheWidestOutlinePointOfEveryRow) {
  for (int r = 1; r <= 200; ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    const Points quadrant = Quadrant(r);
    std::map<int, int> widest;  // row -> largest x of the outline
    for (const auto& [x, y] : quadrant) {
      // A row not seen yet starts at 0 in the map, which is no wider than any quadrant point, as
      // their x is never negative. For r = 2, row 2 has (1, 2) and (0, 2) and keeps 1.
      widest[y] = std::max(widest[y], x);
      widest[-y] = std::max(widest[-y], x);
    }
    const Spans spans = SpanTables(quadrant);
    ASSERT_EQ(Count(spans.right), 2 * r + 1);
    ASSERT_EQ(Count(spans.left), 2 * r + 1);
    for (int i = 0; i <= 2 * r; ++i) {
      // Entry 0 is the top row, entry r the centre row and entry 2r the bottom one.
      const int y = r - i;
      ASSERT_EQ(spans.right[i], Pixel(widest[y], y)) << "entry " << i;
      ASSERT_EQ(spans.left[i], Pixel(-widest[y], y)) << "entry " << i;
    }
  }
}

// ---- The forms that return their tables -------------------------------------

Points Listed(const std::vector<Point>& table) {
  Points points;
  for (const Point p : table) points.push_back({p.x, p.y});
  return points;
}

// Each sizes its own table and holds exactly what the pointer form writes.
TEST(CircleTables, ReturnedTablesHoldWhatThePointerFormsWrite) {
  for (int r = 1; r <= 200; ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    const std::vector<Point> quadrant = BuildCircleQuadrant(r);
    const Points expected = Quadrant(r);
    // Stops the test on a difference, since the ring and the spans below are built from this
    // quadrant.
    ASSERT_EQ(Listed(quadrant), expected);
    if (r >= 2) {  // a ring needs 3 points
      EXPECT_EQ(Listed(MirrorCircleQuadrant(quadrant)), FullCircle(expected));
    }
    const DiscSpans spans = BuildDiscSpanTables(quadrant);
    const Spans expectedSpans = SpanTables(expected);
    EXPECT_EQ(Listed(spans.left), expectedSpans.left);
    EXPECT_EQ(Listed(spans.right), expectedSpans.right);
  }
}

// The largest radius tabulated, whose tables take megabytes: sizes and ends.
TEST(CircleTables, ReturnedTablesOfTheLargestRadius) {
  // These tables are far longer than Room, so they are checked directly rather than through the
  // buffer helpers.
  constexpr std::int32_t r = 1 << 20;
  const std::vector<Point> quadrant = BuildCircleQuadrant(r);
  ASSERT_EQ(quadrant.size(), static_cast<std::size_t>(QuadrantPointCount(r)));
  EXPECT_EQ(Pixel(quadrant.front().x, quadrant.front().y), Pixel(r, 0));
  EXPECT_EQ(Pixel(quadrant.back().x, quadrant.back().y), Pixel(0, r));
  const std::vector<Point> ring = MirrorCircleQuadrant(quadrant);
  ASSERT_EQ(ring.size(), 4 * quadrant.size() - 3);
  EXPECT_EQ(Pixel(ring.back().x, ring.back().y), Pixel(r, 0));
  const DiscSpans spans = BuildDiscSpanTables(quadrant);
  ASSERT_EQ(spans.right.size(), 2u * r + 1);
  ASSERT_EQ(spans.left.size(), 2u * r + 1);
  // Entry r is the row through the centre, where the disc is widest.
  EXPECT_EQ(Pixel(spans.right[r].x, spans.right[r].y), Pixel(r, 0));
  EXPECT_EQ(Pixel(spans.left.back().x, spans.left.back().y), Pixel(spans.left.front().x, -r));
}

TEST(CircleTables, ReturnedTablesOfArgumentsWithoutOne) {
  // A radius below 1 yields an empty table, while one above 1 << 20 throws: the two kinds of
  // unusable radius are told apart.
  for (const std::int32_t r : {0, -1, std::numeric_limits<std::int32_t>::min()})
    EXPECT_TRUE(BuildCircleQuadrant(r).empty()) << "r = " << r;
  for (const std::int32_t r : {(1 << 20) + 1, std::numeric_limits<std::int32_t>::max()})
    EXPECT_THROW(BuildCircleQuadrant(r), std::length_error) << "r = " << r;
  const std::vector<Point> quadrant = BuildCircleQuadrant(2);
  const std::span<const Point> points(quadrant);
  // A ring needs three points, so the first two of a valid quadrant still give nothing.
  for (const std::size_t n : {0, 1, 2}) EXPECT_TRUE(MirrorCircleQuadrant(points.first(n)).empty()) << n << " points";
  // Spans need only two points, which is what the quadrant of radius 1 has.
  for (const std::size_t n : {0, 1}) {
    const DiscSpans spans = BuildDiscSpanTables(points.first(n));
    EXPECT_TRUE(spans.left.empty() && spans.right.empty()) << n << " points";
  }
}

// The octant's a at row b: the integer nearest to sqrt(r^2 - b^2), worked
// out apart from the walk, in 64 bits (r below 2^30).
std::int64_t NearestA(std::int64_t r, std::int64_t b) {
  const auto n = static_cast<std::uint64_t>(r * r - b * b);
  // The floating-point root may be off by rounding; the two loops below move it to the largest a
  // whose square does not exceed n.
  auto a = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (a * a > n) --a;
  while ((a + 1) * (a + 1) <= n) ++a;
  // Rounds up when n lies above (a + 1/2)^2, again times 4. For r = 5, b = 2, n is 21 and a is 4:
  // 84 > 81, so 5. For b = 3, n is 16: 64 is below 81, so a stays 4.
  return static_cast<std::int64_t>(4 * n > (2 * a + 1) * (2 * a + 1) ? a + 1 : a);
}

// The quadrant's count from the octant's last row: the last b whose a is not below it.
std::int64_t QuadrantCountApart(std::int64_t r) {
  // A binary search works because a falls or stays as b grows, so once a is below b it remains so.
  // Row 0 always qualifies, since its a is r.
  std::int64_t low = 0, high = r;
  while (low < high) {
    // Rounds up so that low = b always advances; rounding down with low = 3 and high = 4 would
    // pick 3 again and never end.
    const std::int64_t b = (low + high + 1) / 2;
    if (NearestA(r, b) >= b)
      low = b;
    else
      high = b - 1;
  }
  // Rows 0 to low are doubled by the mirror image, less the shared diagonal point. Both r = 4 and
  // r = 5 end at row 3: the first on (3, 3), giving 7, the second on (4, 3), giving 8.
  return 2 * (low + 1) - (NearestA(r, low) == low ? 1 : 0);
}

// Above 2^28 the walk's decision value leaves 32 bits at its 4x scale.
TEST(CircleTables, QuadrantPointCountAboveTwoToThe28IsTheCircles) {
  // All three stay below 2^30, the limit of NearestA. The last two are far beyond the radii that
  // can be tabulated, as counting builds no table.
  for (const std::int32_t r : {1000, (1 << 28) + 12345, 3 << 27})
    EXPECT_EQ(QuadrantPointCount(r), QuadrantCountApart(r)) << "r = " << r;
}

// The returning forms count a table's points in 32 bits and refuse a larger
// one before they read any: a span claiming more points than a real array
// holds shows whether they do (a count cut to 32 bits would be 4, or negative).
TEST(CircleTables, TablesOfMorePointsThanA32BitCountAreRefused) {
  // The quadrant of radius 2, so a claimed size cut down to 4 would describe a valid table and
  // return a plausible result instead of failing.
  const std::array<Point, 4> points{{{2, 0}, {2, 1}, {1, 2}, {0, 2}}};
  const std::array<const Point*, 4> list{&points[0], &points[1], &points[2], &points[3]};
  for (const std::size_t claimed : {std::size_t{1} << 31, (std::size_t{1} << 32) + 4}) {
    EXPECT_THROW(MirrorCircleQuadrant(std::span<const Point>(points.data(), claimed)), std::length_error) << claimed;
    EXPECT_THROW(BuildDiscSpanTables(std::span<const Point>(points.data(), claimed)), std::length_error) << claimed;
    EXPECT_THROW(PathLength(std::span<const Point* const>(list.data(), claimed)), std::length_error) << claimed;
  }
}

}  // namespace
