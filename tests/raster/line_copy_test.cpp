// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skelvane;

namespace {

// One row of a copied set: row y, columns first to last.
struct Run {
  int y, first, last;
};

PixelSet PixelsOf(const std::vector<Run>& runs) {
  PixelSet s;
  for (const Run& r : runs)
    for (int x = r.first; x <= r.last; ++x) s.insert({x, r.y});
  return s;
}

struct CopyCase {
  const char* name;
  int x0, y0, x1, y1;
  std::vector<Run> copied;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

// Distinct values nearby, so a pixel copied from the wrong place shows.
std::uint8_t SourceValue(int x, int y) { return static_cast<std::uint8_t>(x * 7 + y * 13); }

class CopyLineTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyLineTest, CopiesExactlyItsPixelsFromTheSamePlace) {
  const CopyCase& c = GetParam();
  TestLayer source(400, 400);
  TestLayer destination(400, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      source.set(x, y, SourceValue(x, y));
      destination.set(x, y, static_cast<std::uint8_t>(SourceValue(x, y) + 1));  // differs everywhere
    }
  const TestLayer sourceBefore(source);
  const TestLayer destinationBefore(destination);

  CopyLine(source.rows(), destination.rows(), c.x0, c.y0, c.x1, c.y1);

  const PixelSet expected = PixelsOf(c.copied);
  EXPECT_EQ(destination.changedFrom(destinationBefore), expected);
  for (const auto& [x, y] : expected) ASSERT_EQ(destination.at(x, y), source.at(x, y)) << x << "," << y;
  EXPECT_TRUE(source == sourceBefore);
  EXPECT_TRUE(destination.guardsIntact());
}

// A layer copied onto itself, as raster.h allows: every copied pixel lands on
// itself, and the layer stays as it was, on either face.
TEST_P(CopyLineTest, OntoItselfLeavesTheLayer) {
  const CopyCase& c = GetParam();
  TestLayer layer(400, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) layer.set(x, y, SourceValue(x, y));
  const TestLayer before(layer);
  CopyLine(layer.rows(), layer.rows(), c.x0, c.y0, c.x1, c.y1);
  CopyLine(layer.layer(), layer.layer(), c.x0, c.y0, c.x1, c.y1);
  EXPECT_TRUE(layer == before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CopyLineTest,
    testing::Values(
        CopyCase{"Gentle", 2, 3, 9, 6, {{3, 2, 4}, {4, 2, 6}, {5, 4, 8}, {6, 6, 10}, {7, 8, 10}}},
        // Both differences negative: walked from (2, 3), so the same pixels.
        CopyCase{"GentleReversed", 9, 6, 2, 3, {{3, 2, 4}, {4, 2, 6}, {5, 4, 8}, {6, 6, 10}, {7, 8, 10}}},
        // Slope one half: walking from (6, 5) instead would round every half the other way.
        CopyCase{"HalfSlopeReversed", 6, 5, 2, 3, {{3, 2, 3}, {4, 2, 5}, {5, 3, 7}, {6, 5, 7}}},
        CopyCase{"SteepRightDownPairs",
                 2, 8, 4, 2,
                 {{8, 2, 3}, {7, 2, 3}, {6, 3, 4}, {5, 3, 4}, {4, 3, 4}, {3, 4, 5}, {2, 4, 5}}},
        CopyCase{"SteepLeftUpBlocks",
                 4, 2, 2, 8,
                 {{2, 4, 5}, {3, 4, 5}, {4, 3, 5}, {5, 3, 4}, {6, 3, 4}, {7, 2, 4}, {8, 2, 3}, {9, 2, 3}}},
        CopyCase{"EqualEnds", 5, 5, 5, 5, {}},
        CopyCase{"DiagonalUp", 5, 5, 6, 6, {{5, 5, 6}, {6, 5, 7}, {7, 6, 7}}},
        CopyCase{"DiagonalDownLeft", 3, 3, 0, 0, {{0, 0, 1}, {1, 0, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, 4}}},
        CopyCase{"AxisRight", 200, 200, 350, 200, {{200, 200, 351}, {201, 200, 351}}},
        CopyCase{"AxisLeft", 200, 200, 50, 200, {{200, 50, 201}, {201, 50, 201}}},
        CopyCase{"AxisUp", 200, 200, 200, 350, [] {
                   std::vector<Run> runs;
                   for (int y = 200; y <= 351; ++y) runs.push_back({y, 200, 201});
                   return runs;
                 }()},
        CopyCase{"AxisDown", 200, 200, 200, 50, [] {
                   std::vector<Run> runs;
                   for (int y = 50; y <= 201; ++y) runs.push_back({y, 200, 201});
                   return runs;
                 }()},
        // The sweep's first line: the walk moves up a row at k = 76.
        CopyCase{"FirstSweepLine", 200, 200, 350, 201, {{200, 200, 276}, {201, 200, 351}, {202, 276, 351}}},
        CopyCase{"GentleRightDownBlocks",
                 200, 200, 206, 197,
                 {{201, 200, 201}, {200, 200, 203}, {199, 201, 205}, {198, 203, 207}, {197, 205, 207}}}),
    testing::PrintToStringParamName());

}  // namespace
