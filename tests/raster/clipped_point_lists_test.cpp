// SPDX-License-Identifier: MIT
// Profiles and point lists clipped with points at the 32-bit limits: the dash
// pattern and the accumulator advancing as the references advance them, and
// points drawn only inside the clip rectangle.
#include "clipped_cases.h"
#include "references.h"

#include <random>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

// The list points into records, so the vector passed in must outlive the list and must not grow
// while it is in use.
template <typename Record>
std::vector<const Record*> ListOf(const std::vector<Record>& records) {
  std::vector<const Record*> list;
  for (const Record& r : records) list.push_back(&r);
  return list;
}

// Runs a dashed form on either face and returns the words it leaves.
template <typename Face>
Outcome Dashed(Face face, const Call& c, bool scaled) {
  // The arguments are, in order, the count, the colour, the pattern word, the accumulator and, for
  // the scaled form alone, its extra 16-bit word. The path object owns the list handed to the
  // routine, so it has to live through the call.
  const PointRecords path(c);
  auto pattern = static_cast<std::uint16_t>(c.args[2]);
  auto accumulator = static_cast<std::uint16_t>(c.args[3]);
  if (scaled)
    PlotPointListPatternScaled(face, path.list.data(), c.args[0], c.args[1], &pattern, &accumulator,
                               static_cast<std::uint16_t>(c.args[4]));
  else
    PlotPointListPattern(face, path.list.data(), c.args[0], c.args[1], &pattern, &accumulator);
  // The order matters: the result is compared element by element with what DashedReference
  // returns.
  return {pattern, accumulator};
}

// ---- Points at the 32-bit limits -----------------------------------------------------------

// Coordinates for far points: the limits, beside the layer, inside it.
constexpr std::int32_t FarCoordinates[] = {Min32, Min32 + 1, -1, 0, 2, 5, Max32 - 1, Max32};

// A path of count points whose coordinates are taken from FarCoordinates,
// now and then repeating the previous point's x or y, so that steps that are
// not diagonal occur.
std::vector<std::int32_t> FarPath(std::mt19937& random, int count) {
  // Both ends of the distribution are inclusive, hence the - 1. Each coordinate after the first
  // point repeats its predecessor with a chance of one in four.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(FarCoordinates)) - 1), keep(0, 3);
  std::vector<std::int32_t> path;
  for (int i = 0; i < count; ++i) {
    const bool keepX = i > 0 && keep(random) == 0, keepY = i > 0 && keep(random) == 0;
    // The same index finds the previous x here and the previous y below, because one value is
    // pushed in between. For i = 1 the path holds 2 values, so size - 2 is entry 0, the old x;
    // after the push it holds 3, so size - 2 is entry 1, the old y.
    path.push_back(keepX ? path[path.size() - 2] : FarCoordinates[pick(random)]);
    path.push_back(keepY ? path[path.size() - 2] : FarCoordinates[pick(random)]);
  }
  return path;
}

// All four bounds are inclusive, and an area whose left exceeds its right contains no point.
bool InsideArea(const LayerArea& area, const Point& p) {
  return p.x >= area.left && p.x <= area.right && p.y >= area.bottom && p.y <= area.top;
}

TEST(ClippedDashedPointList, FarPointsAdvanceTheWordsAsTheReferenceAndDrawOnlyInside) {
  std::mt19937 random(11);
  for (const bool scaled : {false, true})
    for (const auto& [width, height] : DefinitionSizes)
      for (const LayerArea& clip : TellingClips(width, height))
        for (int trial = 0; trial < 40; ++trial) {
          // Forty trials give the counts 1 to 30 and then 1 to 10 again, so a single point is
          // tried twice per clip.
          const std::int32_t count = 1 + trial % 30;
          // Braced initialisers are evaluated left to right, so the three words are drawn before
          // the points, in a fixed order. The last word is drawn for the unscaled form too, which
          // ignores it.
          const Call call{{count, 0x1C3, static_cast<std::int32_t>(random() & 0xFFFF),
                           static_cast<std::int32_t>(random() & 0xFFFF), static_cast<std::int32_t>(random() & 0xFFFF)},
                          FarPath(random, count)};
          const TestLayer before = RandomLayer(width, height, random);
          TestLayer layer(before), expected(before);
          const Outcome got = Dashed(Layer(layer.rows(), width, height).Narrowed(clip), call, scaled);
          // Narrowing gives the clip as cut down to the layer. Filtering by it keeps coordinates
          // such as Max32 away from expected.set.
          const LayerArea inside = Layer(layer.rows(), width, height).Narrowed(clip).Clip();
          // The clip test sits in the callback, which reports nothing back, so the reference
          // advances its words over points outside the clip exactly as over those inside.
          const Outcome want = DashedReference(call, scaled, [&](const Point& p, std::uint8_t colour) {
            if (InsideArea(inside, p)) expected.set(p.x, p.y, colour);
          });
          const std::string described = Describe(scaled ? "PlotPointListPatternScaled" : "PlotPointListPattern", call);
          EXPECT_EQ(got, want) << described;
          EXPECT_EQ(layer.changedFrom(expected), PixelSet{}) << described;
          EXPECT_TRUE(layer.guardsIntact()) << described;
        }
}

TEST(ClippedDashedPointList, CountsBelowOneLeaveBothWordsAndTheLayer) {
  // The layer is filled with 7 and the calls would draw 3, so a single drawn point would bring the
  // count of 7s at the end below 16.
  TestLayer layer(8, 2, 7);
  const Point point{1, 1};
  const Point* list[] = {&point};
  for (const std::int32_t count : {0, -1, Min32}) {
    // Both forms run on the same two words, so the checks after them cover both calls; fresh words
    // are set up for each count.
    std::uint16_t pattern = 0xFFFF, accumulator = 0xFFF0;
    PlotPointListPattern(Layer(layer.rows(), 8, 2), list, count, 3, &pattern, &accumulator);
    PlotPointListPatternScaled(Layer(layer.rows(), 8, 2), list, count, 3, &pattern, &accumulator, 0x8000);
    EXPECT_EQ(pattern, 0xFFFF);
    EXPECT_EQ(accumulator, 0xFFF0);
  }
  EXPECT_EQ(layer.pixelsOf(7).size(), 16u);
}

TEST(ClippedPointList, FarPointsAreDrawnOnlyInsideLowestIndexWinning) {
  std::mt19937 random(12);
  for (const auto& [width, height] : DefinitionSizes)
    for (const LayerArea& clip : TellingClips(width, height)) {
      const std::vector<std::int32_t> path = FarPath(random, 60);
      std::vector<ColoredPoint> records;
      // Two path entries make one record, so record k has the colour 0x100 + 2k. For the 60
      // records the low bytes 0 to 118 all differ, which shows which record won a shared pixel.
      for (std::size_t i = 0; i < path.size(); i += 2)
        records.push_back({path[i], path[i + 1], 0x100 + static_cast<int>(i)});
      const TestLayer before = RandomLayer(width, height, random);
      TestLayer layer(before), expected(before);
      const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
      PlotPointListColored(view, ListOf(records).data(), static_cast<std::int32_t>(records.size()));
      // Painting from the last record to the first lets the lowest index overwrite the others. If
      // records 3 and 10 share a pixel, 10 sets it to 20 and 3 then replaces that with 6.
      for (auto r = records.rbegin(); r != records.rend(); ++r)
        if (InsideArea(view.Clip(), {r->x, r->y})) expected.set(r->x, r->y, Low(r->colour));
      EXPECT_EQ(layer.changedFrom(expected), PixelSet{}) << width << "x" << height;
      EXPECT_TRUE(layer.guardsIntact());
    }
}

// Columns from firstX on, where firstX + i would leave 32 bits, or whose row numbers are at the limits.
TEST(ClippedProfile, FarColumnsAndRowsArePassedOver) {
  std::mt19937 random(13);
  for (const auto& [width, height] : DefinitionSizes)
    for (const LayerArea& clip : TellingClips(width, height))
      for (const std::int32_t firstX : {Max32 - 3, Min32, -1000, 3}) {
        std::vector<std::int32_t> rows(1020);
        for (std::int32_t& row : rows) row = FarCoordinates[random() % std::size(FarCoordinates)];
        const auto count = static_cast<std::int32_t>(rows.size());
        const TestLayer before = RandomLayer(width, height, random);
        TestLayer layer(before);
        PlotProfile(Layer(layer.rows(), width, height).Narrowed(clip), rows.data(), firstX, count, 0x1F1);
        EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
          // The subtraction is done in 64 bits: column 0 with firstX = Min32 gives i = 2147483648,
          // which the count rejects. The range checks must stay ahead of rows[i], since they guard
          // the index.
          const std::int64_t i = x - firstX;
          return i >= 0 && i < count && rows[i] == y ? 0xF1 : old;
        })) << "PlotProfile(layer, rows, " << firstX << ", " << count << ")";
      }
}

}  // namespace
