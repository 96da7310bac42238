// SPDX-License-Identifier: MIT
// Profiles, point lists, dashed point lists and path lengths against plain
// references that follow each point in turn.
#include "differential.h"
#include "references.h"

#include <vector>

using namespace skelvane;

namespace {

// Args: count, colour, pattern word, accumulator, then the step when `scaled`.
Call DashedCall(Random& random, int width, int height, bool scaled) {
  const std::int32_t count = random.Between(1, 40);
  // The accumulator may start at any 16-bit value, so runs begin in the middle of a step as well
  // as at 0. The path goes into the call's table and the scalars into its args.
  Call call{{count, random.Value(), random.Pattern(), static_cast<std::int32_t>(random.Bits() & 0xFFFF)},
            RandomPath(random, width, height, count)};
  // The step takes index 4, which DashedRoutine reads only when `scaled` is set. One call in four
  // uses exactly half of 0x10000; the others may have any 16-bit step, 0 included.
  if (scaled) call.args.push_back(random.OneIn(4) ? 0x8000 : static_cast<std::int32_t>(random.Bits() & 0xFFFF));
  return call;
}

// Draws a point of the dashed reference on the layer.
auto SetOn(TestLayer& layer) {
  // The layer is captured by reference, so the returned function must not outlive it; the cases
  // below pass it straight to DashedReference.
  return [&layer](const Point& point, std::uint8_t colour) { layer.set(point.x, point.y, colour); };
}

Outcome DashedRoutine(TestLayer& layer, const Call& call, bool scaled) {
  // This object owns the pointer list given to the routine, so it has to stay alive until the call
  // returns.
  const PointRecords path(call);
  // Pattern and accumulator are updated through pointers. Local copies leave the call unchanged,
  // and their final states are returned in this order, which the reference must share.
  auto pattern = static_cast<std::uint16_t>(call.args[2]);
  auto accumulator = static_cast<std::uint16_t>(call.args[3]);
  if (scaled)
    PlotPointListPatternScaled(layer.rows(), path.list.data(), call.args[0], call.args[1], &pattern, &accumulator,
                               static_cast<std::uint16_t>(call.args[4]));
  else
    PlotPointListPattern(layer.rows(), path.list.data(), call.args[0], call.args[1], &pattern, &accumulator);
  return {pattern, accumulator};
}

const DifferentialCase PointListCases[] = {
    {"PlotProfile",
     [](Random& r, int w, int h) {
       // The first column is drawn ahead of the call because the count depends on it. With w = 20
       // and firstX = 15 the count is 1 to 5, so the last column is at most 19.
       const std::int32_t firstX = r.Below(w);
       Call call{{firstX, r.Between(1, w - firstX), r.Value()}};
       for (int i = 0; i < call.args[1]; ++i) call.table.push_back(r.Below(h));
       return call;
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       PlotProfile(l.rows(), c.table.data(), c.args[0], c.args[1], c.args[2]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // Each index has a column of its own, so no point overwrites another and the order does not
       // matter.
       for (int i = 0; i < c.args[1]; ++i) l.set(c.args[0] + i, c.table[i], Low(c.args[2]));
       return Outcome{};
     }},
    {"PlotPointList",
     [](Random& r, int w, int h) {
       const std::int32_t count = r.Between(1, 40);
       return Call{{count, r.Value()}, RandomPath(r, w, h, count)};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       const PointRecords path(c);
       PlotPointList(l.rows(), path.list.data(), c.args[0], c.args[1]);
       return Outcome{};
     },
     // Where points coincide the lowest index wins.
     [](TestLayer& l, const TestLayer&, const Call& c) {
       const PointRecords path(c);
       // Walking backwards writes index 0 last. With a single colour the final picture is the same
       // either way; the order becomes visible in PlotPointListColored.
       for (int i = c.args[0] - 1; i >= 0; --i) l.set(path.points[i].x, path.points[i].y, Low(c.args[1]));
       return Outcome{};
     }},
    {"PlotPointListColored",
     [](Random& r, int w, int h) {
       const std::int32_t count = r.Between(1, 40);
       Call call{{count}};
       // Three table entries per point: column, row and colour.
       for (int i = 0; i < count; ++i) call.table.insert(call.table.end(), {r.Below(w), r.Below(h), r.Value()});
       return call;
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       std::vector<ColoredPoint> points;
       for (std::size_t i = 0; i < c.table.size(); i += 3)
         points.push_back({c.table[i], c.table[i + 1], c.table[i + 2]});
       // Addresses are taken only after the vector is complete, since a push_back can move the
       // earlier points and leave pointers to them dangling.
       std::vector<const ColoredPoint*> list;
       for (const ColoredPoint& p : points) list.push_back(&p);
       PlotPointListColored(l.rows(), list.data(), c.args[0]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // The colours differ, so the order decides the result: if points 1 and 4 coincide, point 4
       // is written first and then replaced by point 1.
       for (int i = c.args[0] - 1; i >= 0; --i) l.set(c.table[3 * i], c.table[3 * i + 1], Low(c.table[3 * i + 2]));
       return Outcome{};
     }},
    {"PlotPointListPattern", [](Random& r, int w, int h) { return DashedCall(r, w, h, false); },
     [](TestLayer& l, const TestLayer&, const Call& c) { return DashedRoutine(l, c, false); },
     [](TestLayer& l, const TestLayer&, const Call& c) { return DashedReference(c, false, SetOn(l)); }},
    {"PlotPointListPatternScaled", [](Random& r, int w, int h) { return DashedCall(r, w, h, true); },
     [](TestLayer& l, const TestLayer&, const Call& c) { return DashedRoutine(l, c, true); },
     [](TestLayer& l, const TestLayer&, const Call& c) { return DashedReference(c, true, SetOn(l)); }},
    {"PathLength",
     [](Random& r, int w, int h) {
       // Two points at least, so there is always a step to measure.
       const std::int32_t count = r.Between(2, 200);
       return Call{{count}, RandomPath(r, w, h, count)};
     },
     [](TestLayer&, const TestLayer&, const Call& c) {
       const PointRecords path(c);
       return Outcome{PathLength(path.list.data(), c.args[0])};
     },
     // The steps, plus the diagonal surplus of all diagonal steps rounded to the nearest whole step.
     [](TestLayer&, const TestLayer&, const Call& c) {
       const PointRecords path(c);
       // The 64-bit count makes the product with DiagonalSurplus 64-bit too.
       std::int64_t diagonals = 0;
       for (int i = 0; i + 1 < c.args[0]; ++i) diagonals += IsDiagonal(path.points[i], path.points[i + 1]) ? 1 : 0;
       // count points have count - 1 steps. The surplus is in units of 1/65536, and adding 32768,
       // half a unit, before the division rounds to nearest: a total of 100000 gives 132768 /
       // 65536 = 2. It is rounded once, after summing, because rounding each step would let the
       // errors pile up.
       return Outcome{c.args[0] - 1 + (32768 + DiagonalSurplus * diagonals) / 65536};
     }},
};

INSTANTIATE_TEST_SUITE_P(PointLists, DifferentialTest, testing::ValuesIn(PointListCases), testing::PrintToStringParamName());

}  // namespace
