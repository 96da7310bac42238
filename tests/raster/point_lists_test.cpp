// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace skelvane;

namespace {

constexpr std::uint8_t Background = 0xEE;
// Most calls pass 0x100 | Ink, which must be stored as this byte.
constexpr std::uint8_t Ink = 0x42;

// Point records in one table and the list of pointers to them.
class PointList {
 public:
  explicit PointList(std::vector<Point> points) : records_(std::move(points)) {
    // The addresses are taken once records_ has its final size. Adding a record later could move
    // the table and leave these pointers dangling.
    for (const Point& p : records_) entries_.push_back(&p);
  }
  // A copy's entries_ would point into the records_ of the object it was copied from. Deleting the
  // copy operations also keeps the compiler from declaring move operations.
  PointList(const PointList&) = delete;
  PointList& operator=(const PointList&) = delete;

  // Valid as long as the list lives. Adding to the pointer gives the tail of the path, as the
  // split test below does.
  const Point* const* entries() const { return entries_.data(); }
  std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }

 private:
  // Declared before entries_, and owns the points that entries_ refers to.
  std::vector<Point> records_;
  std::vector<const Point*> entries_;
};

// Neighbouring points differ in x alone, so no step is diagonal.
std::vector<Point> RowPoints(int count, int y) {
  std::vector<Point> points;
  for (int x = 0; x < count; ++x) points.push_back({x, y});
  return points;
}

// Every step changes x and y together, so count points make count - 1 diagonal steps.
std::vector<Point> DiagonalPoints(int count) {
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) points.push_back({i, i});
  return points;
}

TEST(PlotProfile, OnePixelPerColumnFromTheTable) {
  TestLayer layer(16, 8, Background);
  const TestLayer before(layer);
  const std::int32_t rows[] = {3, 4, 6, 5};
  // Entry i of the table is the y of column 10 + i: the third entry, 6, sets (12, 6).
  PlotProfile(layer.rows(), rows, 10, 4, 0x100 | Ink);
  const PixelSet expected{{10, 3}, {11, 4}, {12, 6}, {13, 5}};
  EXPECT_EQ(layer.changedFrom(before), expected);
  EXPECT_EQ(layer.pixelsOf(Ink), expected);
  EXPECT_TRUE(layer.guardsIntact());
}

TEST(PlotPointList, SetsEveryPoint) {
  TestLayer layer(8, 8, Background);
  const TestLayer before(layer);
  const PointList list({{1, 1}, {2, 3}, {5, 7}});
  PlotPointList(layer.rows(), list.entries(), list.count(), 0x100 | Ink);
  const PixelSet expected{{1, 1}, {2, 3}, {5, 7}};
  EXPECT_EQ(layer.changedFrom(before), expected);
  EXPECT_EQ(layer.pixelsOf(Ink), expected);
  EXPECT_TRUE(layer.guardsIntact());
}

// Records 0 and 2 share (2, 3), and records 1 and 4 share (1, 1). Were a later index to win, these
// pixels would end as 30 and 50 instead of 10 and 20. The colour 0x10A is stored as its low byte,
// 10.
TEST(PlotPointListColored, LowestIndexWinsWhereItsPointsCoincide) {
  TestLayer layer(8, 8, Background);
  const TestLayer before(layer);
  const ColoredPoint records[] = {{2, 3, 0x10A}, {1, 1, 20}, {2, 3, 30}, {5, 7, 40}, {1, 1, 50}};
  const ColoredPoint* const list[] = {&records[0], &records[1], &records[2], &records[3], &records[4]};
  PlotPointListColored(layer.rows(), list, 5);
  EXPECT_EQ(layer.changedFrom(before), (PixelSet{{1, 1}, {2, 3}, {5, 7}}));
  EXPECT_EQ(layer.at(2, 3), 10);
  EXPECT_EQ(layer.at(1, 1), 20);
  EXPECT_EQ(layer.at(5, 7), 40);
  EXPECT_TRUE(layer.guardsIntact());
}

// One path with the pattern word and the accumulator before and after. The accumulator is a 16-bit
// fraction of a pattern bit; when it overflows, the pattern moves on by an extra bit.
struct PatternCase {
  const char* name;
  bool scaled;
  std::uint16_t step;  // scaled form only
  std::vector<Point> points;
  std::uint16_t patternBefore, accumulatorBefore;
  // Indices into points, not coordinates.
  std::vector<int> drawnIndices;
  std::uint16_t patternAfter, accumulatorAfter;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

// Both ends of a run are included: {0, 5} and {12, 15} give ten indices.
std::vector<int> Indices(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> indices;
  for (auto [first, last] : runs)
    for (int i = first; i <= last; ++i) indices.push_back(i);
  return indices;
}

class PatternListTest : public testing::TestWithParam<PatternCase> {};

// Both words are passed by pointer and hold the state that the next call continues from, so their
// final values are checked as closely as the pixels.
TEST_P(PatternListTest, DrawsThroughThePatternAndStoresBothWords) {
  const PatternCase& c = GetParam();
  TestLayer layer(32, 32, Background);
  const TestLayer before(layer);
  const PointList list(c.points);
  std::uint16_t pattern = c.patternBefore;
  std::uint16_t accumulator = c.accumulatorBefore;
  if (c.scaled)
    PlotPointListPatternScaled(layer.rows(), list.entries(), list.count(), 0x100 | Ink, &pattern, &accumulator,
                               c.step);
  else
    PlotPointListPattern(layer.rows(), list.entries(), list.count(), 0x100 | Ink, &pattern, &accumulator);
  PixelSet expected;
  for (int i : c.drawnIndices) expected.insert({c.points[i].x, c.points[i].y});
  EXPECT_EQ(layer.changedFrom(before), expected);
  EXPECT_EQ(layer.pixelsOf(Ink), expected);
  EXPECT_EQ(pattern, c.patternAfter);
  EXPECT_EQ(accumulator, c.accumulatorAfter);
  EXPECT_TRUE(layer.guardsIntact());
}

// In DiagonalCarriesPassExtraBits fifteen diagonal steps overflow the accumulator six times, at
// points 3, 5, 8, 10, 13 and 15. The word turns 16 + 6 = 22 bits, the same as 6, and 0x00FF
// becomes 0xFC03. In the scaled cases a drawn point uses a whole bit and a gap point just the
// step: at 0x8000 the eight zero bits last 16 points, 8 to 23. From 0xFFFF a step of 1 overflows
// at once, which brings bit 1 to the second point.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternListTest,
    testing::Values(
        PatternCase{"RowOneBitPerPoint", false, 0, RowPoints(16, 5), 0x00FF, 0, Indices({{0, 7}}), 0x00FF, 0},
        // Six carries pass six extra bits: the gap shortens from 8 points to 6.
        PatternCase{"DiagonalCarriesPassExtraBits", false, 0, DiagonalPoints(16), 0x00FF, 0,
                    Indices({{0, 5}, {12, 15}}), 0xFC03, 0x3696},
        PatternCase{"DiagonalAllOn", false, 0, DiagonalPoints(16), 0xFFFF, 0, Indices({{0, 15}}), 0xFFFF, 0x3696},
        // In the gap every step is diagonal against (0, 0), though only the first
        // one is against its predecessor.
        PatternCase{"GapJudgedAgainstLastDrawnPoint", false, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
                    0x0001, 0, Indices({{0, 0}}), 0x0100, 0x1232},
        PatternCase{"UndrawnFirstPointIsTheReference", false, 0, DiagonalPoints(4), 0xFFFE, 0, Indices({{1, 3}}),
                    0xF7FF, 0x3E1E},
        PatternCase{"ScaledHalfStepDoublesGaps", true, 0x8000, RowPoints(32, 5), 0x00FF, 0,
                    Indices({{0, 7}, {24, 31}}), 0xFF00, 0},
        PatternCase{"ScaledQuarterStepQuadruplesGaps", true, 0x4000, RowPoints(32, 5), 0x0F0F, 0,
                    Indices({{0, 3}, {20, 23}}), 0x3C3C, 0},
        PatternCase{"ScaledCarryFromTheCallersAccumulator", true, 1, RowPoints(2, 5), 0x0002, 0xFFFF,
                    Indices({{1, 1}}), 0x8000, 1},
        // With no step of its own only the diagonal surplus carries, six times.
        PatternCase{"ScaledZeroStepAdvancesOnDiagonalsOnly", true, 0, DiagonalPoints(16), 0x0001, 0,
                    Indices({{0, 0}}), 0x0200, 0x3696}),
    testing::PrintToStringParamName());

TEST(PlotPointListPattern, PathSplitAtADiagonalStepContinuesWithoutThatStep) {
  TestLayer whole(16, 16, Background);
  TestLayer split(whole);
  const PointList path(DiagonalPoints(16));
  std::uint16_t wholePattern = 0x00FF, wholeAccumulator = 0;
  PlotPointListPattern(whole.rows(), path.entries(), 16, Ink, &wholePattern, &wholeAccumulator);
  std::uint16_t splitPattern = 0x00FF, splitAccumulator = 0;
  PlotPointListPattern(split.rows(), path.entries(), 8, Ink, &splitPattern, &splitAccumulator);
  // Starts at point 8 with both words as the first call left them.
  PlotPointListPattern(split.rows(), path.entries() + 8, 8, Ink, &splitPattern, &splitAccumulator);
  // The drawn pixels agree although the words don't: the missing carry shifts the pattern by one
  // bit, and points 8 to 11 still fall on zeros and points 12 to 15 on ones.
  EXPECT_TRUE(split == whole);
  // The step from point 7 to point 8 belongs to neither call: one DiagonalStep
  // and the carry it would have made are missing.
  EXPECT_EQ(wholeAccumulator, 0x3696);
  // Fourteen steps carry five times instead of six, so the word turns 16 + 5 bits, one fewer than
  // for the whole path.
  EXPECT_EQ(splitAccumulator, 0xCC8C);
  EXPECT_EQ(wholePattern, 0xFC03);
  EXPECT_EQ(splitPattern, 0xF807);
}

struct PathCase {
  const char* name;
  std::vector<Point> points;
  // Counts steps, not points: 1 for a straight step and about 1.414 for a diagonal one, rounded
  // once at the end of the path.
  std::int32_t length;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathLengthTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathLengthTest, CountsDiagonalsAsRootTwo) {
  const PathCase& c = GetParam();
  const PointList list(c.points);
  EXPECT_EQ(PathLength(list.entries(), list.count()), c.length);
}

// Sixteen points in a row are 15 long; on the diagonal 15 steps make 21.2, so 21. Staircase has
// three diagonal and two straight steps, 4.24 + 2, so 6. Rounding each step by itself would give
// 15 for Diagonal and 5 for Staircase.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathLengthTest,
    testing::Values(PathCase{"Row", RowPoints(16, 3), 15}, PathCase{"Diagonal", DiagonalPoints(16), 21},
                    PathCase{"Staircase", {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}, 6},
                    PathCase{"SingleDiagonalStep", DiagonalPoints(2), 1},
                    // 1189 sqrt(2) = 1681.4999...; DiagonalStep lies a little above
                    // sqrt(2) - 1, so the fixed-point sum reaches 1682.
                    PathCase{"FixedPointNotTrueRounding", DiagonalPoints(1190), 1682}),
    testing::PrintToStringParamName());

}  // namespace
