// SPDX-License-Identifier: MIT
// Circle path tables, circles and discs against plain references built from
// the midpoint rule itself and from pixel sets.
#include "differential.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

using namespace skelvane;

namespace {

// Every table buffer starts full of this entry, and has this many of them behind
// the room it needs, so a write behind a table shows.
constexpr Point Sentinel{std::numeric_limits<std::int32_t>::min(), -99};
constexpr std::size_t Sentinels = 8;
constexpr std::int32_t UnwrittenCount = -7;

// The octant from (r, 0) up to the diagonal: each next point keeps a when the
// midpoint (a - 1/2, b + 1) lies inside the circle x^2 + y^2 = r^2, else steps
// to a - 1. All in quarters: 4 (a - 1/2)^2 = (2a - 1)^2.
std::vector<Point> Octant(int r) {
  std::vector<Point> points;
  for (int a = r, b = 0; a >= b; ++b) {
    points.push_back({a, b});
    const std::int64_t twoAMinusOne = 2 * a - 1;
    if (twoAMinusOne * twoAMinusOne + 4LL * (b + 1) * (b + 1) - 4LL * r * r >= 0) --a;
  }
  return points;
}

// Calls visit(x, y) for each of the outline's offsets from its centre: the
// octant in all eight symmetric places, some offsets more than once.
template <typename Visit>
void ForEachOutlineOffset(int r, Visit visit) {
  for (const Point& p : Octant(r))
    for (int sa : {-1, 1})
      for (int sb : {-1, 1}) {
        visit(sa * p.x, sb * p.y);
        visit(sb * p.y, sa * p.x);
      }
}

std::set<Pixel> Outline(int r) {
  std::set<Pixel> outline;
  ForEachOutlineOffset(r, [&](int x, int y) { outline.insert({x, y}); });
  return outline;
}

// Row t of the disc, t from -r to r, reaches from -w(t) to w(t): w(t) the largest
// x of the outline on that row, found at entry t + r.
std::vector<int> DiscHalfWidths(int r) {
  std::vector<int> widths(2 * r + 1, -1);
  ForEachOutlineOffset(r, [&](int x, int y) { widths[y + r] = std::max(widths[y + r], x); });
  return widths;
}

// The octant, then from its last point off the diagonal back to (r, 0), swapped.
std::vector<Point> Quadrant(int r) {
  const std::vector<Point> octant = Octant(r);
  std::vector<Point> quadrant = octant;
  const Point last = octant.back();
  for (int k = static_cast<int>(octant.size()) - (last.x == last.y ? 2 : 1); k >= 0; --k)
    quadrant.push_back({octant[k].y, octant[k].x});
  return quadrant;
}

// The four quadrants counterclockwise, each written in the order its definition gives.
std::vector<Point> FullCircle(const std::vector<Point>& q) {
  const int n = static_cast<int>(q.size());
  std::vector<Point> circle(q);
  for (int k = n - 2; k >= 1; --k) circle.push_back({-q[k].x, q[k].y});
  for (int k = 0; k <= n - 1; ++k) circle.push_back({-q[k].x, -q[k].y});
  for (int k = n - 2; k >= 0; --k) circle.push_back({q[k].x, -q[k].y});
  return circle;
}

std::vector<Point> Room(std::size_t entries) { return std::vector<Point>(entries + Sentinels, Sentinel); }

void Append(Outcome& outcome, const std::vector<Point>& table) {
  for (const Point& p : table) outcome.insert(outcome.end(), {p.x, p.y});
}

// A table written by the reference into a buffer of the same room as the routine's.
std::vector<Point> Written(const std::vector<Point>& table, std::size_t room) {
  std::vector<Point> buffer = Room(room);
  std::copy(table.begin(), table.end(), buffer.begin());
  return buffer;
}

// Mostly small radii, where the octant's ends vary most, and some large ones.
std::int32_t RandomRadius(Random& random, int smallest) {
  return random.OneIn(2) ? random.Between(smallest, 24) : random.Between(smallest, 600);
}

// Room for a quadrant of radius r: n stays below 1.5 r + 2.
std::size_t QuadrantRoom(int r) { return static_cast<std::size_t>(3 * r / 2 + 2); }

// A circle about a centre that keeps its square inside the layer, and a colour.
Call CircleCall(Random& random, int width, int height) {
  const int r = random.Between(1, (std::min(width, height) - 1) / 2);
  return {{random.Between(r, width - 1 - r), random.Between(r, height - 1 - r), r, random.Value()}};
}

// As CircleCall, with a second colour for the inside.
Call BorderedCircleCall(Random& random, int width, int height) {
  Call call = CircleCall(random, width, height);
  call.args.push_back(random.OneIn(8) ? call.args.back() : random.Value());
  return call;
}

Outcome PaintOutline(TestLayer& layer, const Call& call, std::uint8_t (*newValue)(std::uint8_t old, std::int32_t arg)) {
  const int cx = call.args[0], cy = call.args[1], r = call.args[2];
  for (const auto& [x, y] : Outline(r)) layer.set(cx + x, cy + y, newValue(layer.at(cx + x, cy + y), call.args[3]));
  return {};
}

// The disc in the fill colour, then the outline in the border colour.
Outcome PaintDisc(TestLayer& layer, int cx, int cy, int r, std::int32_t border, std::int32_t fill) {
  const std::vector<int> widths = DiscHalfWidths(r);
  for (int t = -r; t <= r; ++t)
    for (int x = -widths[t + r]; x <= widths[t + r]; ++x) layer.set(cx + x, cy + t, Low(fill));
  for (const auto& [x, y] : Outline(r)) layer.set(cx + x, cy + y, Low(border));
  return {};
}

const DifferentialCase CircleCases[] = {
    {"BuildCircleQuadrant", [](Random& r, int, int) { return Call{{RandomRadius(r, 1)}}; },
     [](TestLayer&, const TestLayer&, const Call& c) {
       std::vector<Point> buffer = Room(QuadrantRoom(c.args[0]));
       std::int32_t count = UnwrittenCount;
       BuildCircleQuadrant(c.args[0], buffer.data(), &count);
       Outcome outcome{count};
       Append(outcome, buffer);
       return outcome;
     },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const std::vector<Point> quadrant = Quadrant(c.args[0]);
       Outcome outcome{static_cast<std::int64_t>(quadrant.size())};
       Append(outcome, Written(quadrant, QuadrantRoom(c.args[0])));
       return outcome;
     }},
    {"MirrorCircleQuadrant", [](Random& r, int, int) { return Call{{RandomRadius(r, 2)}}; },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const std::vector<Point> quadrant = Quadrant(c.args[0]);
       const auto n = static_cast<std::int32_t>(quadrant.size());
       std::vector<Point> buffer = Room(4 * n - 3);
       MirrorCircleQuadrant(quadrant.data(), buffer.data(), n);
       Outcome outcome;
       Append(outcome, buffer);
       return outcome;
     },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const std::vector<Point> quadrant = Quadrant(c.args[0]);
       Outcome outcome;
       Append(outcome, Written(FullCircle(quadrant), 4 * quadrant.size() - 3));
       return outcome;
     }},
    {"BuildDiscSpanTables", [](Random& r, int, int) { return Call{{RandomRadius(r, 1)}}; },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const std::vector<Point> quadrant = Quadrant(c.args[0]);
       const std::size_t room = 2 * c.args[0] + 1;
       std::vector<Point> left = Room(room), right = Room(room);
       std::int32_t count = UnwrittenCount;
       BuildDiscSpanTables(quadrant.data(), left.data(), right.data(), static_cast<std::int32_t>(quadrant.size()),
                           &count);
       Outcome outcome{count};
       Append(outcome, left);
       Append(outcome, right);
       return outcome;
     },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const int r = c.args[0];
       std::vector<Point> left, right;
       const std::vector<int> widths = DiscHalfWidths(r);
       for (int y = r; y >= -r; --y) {
         left.push_back({-widths[y + r], y});
         right.push_back({widths[y + r], y});
       }
       Outcome outcome{2 * r + 1};
       Append(outcome, Written(left, 2 * r + 1));
       Append(outcome, Written(right, 2 * r + 1));
       return outcome;
     }},
    {"DrawCircle", CircleCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       DrawCircle(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       return PaintOutline(l, c, [](std::uint8_t, std::int32_t colour) { return Low(colour); });
     },
     3, 3, true},
    {"XorCircle", CircleCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       XorCircle(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       return PaintOutline(l, c, [](std::uint8_t old, std::int32_t value) { return Low(old ^ value); });
     },
     3, 3, true},
    {"FillDisc", CircleCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FillDisc(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       return PaintDisc(l, c.args[0], c.args[1], c.args[2], c.args[3], c.args[3]);
     },
     3, 3, true},
    {"FillDiscBordered", BorderedCircleCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FillDiscBordered(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       return PaintDisc(l, c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);
     },
     3, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Circles, DifferentialTest, testing::ValuesIn(CircleCases), testing::PrintToStringParamName());

}  // namespace
