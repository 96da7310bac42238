// SPDX-License-Identifier: MIT
#include "crop_oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

using namespace skelvane;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Every pixel of a 6x4 layer and the ring around it, under a clip rectangle
// that covers part of the layer, the whole of it, or none.
TEST(ClippedPixel, PutPixelChangesOnlyWhatLiesInsideTheClipRectangle) {
  // The clip {3, 3, 2, 2} is empty because its left bound lies beyond its right one, so PutPixel
  // must then change nothing, even at pixels of the layer itself.
  std::mt19937 random(1);
  for (const LayerArea clip : {LayerArea{1, 1, 4, 2}, LayerArea{-5, -5, 20, 20}, LayerArea{3, 3, 2, 2}})
    for (int y = -2; y < 6; ++y)
      for (int x = -2; x < 8; ++x)
        ASSERT_TRUE(ClippedMatchesUnclipped(6, 4, clip, 2, 2, random, [&](auto face) { PutPixel(face, x, y, 7); }))
            << "(" << x << ", " << y << ")";
}

TEST(ClippedPixel, GetPixelReadsInsideAndGivesMinusOneOutside) {
  std::mt19937 random(2);
  TestLayer layer = RandomLayer(5, 3, random);
  // The bounds are inclusive and run left, bottom, right, top, so columns 1 to 4 of rows 0 and 1
  // stay readable. Of the points tried below, (0, 0) and (2, 2) belong to the 5x3 layer but not to
  // the clip, while (5, 0) and (-1, 1) miss both.
  const Layer view = Layer(layer.rows(), 5, 3).Narrowed({1, 0, 4, 1});
  EXPECT_EQ(GetPixel(view, 2, 1), layer.at(2, 1));
  for (const auto& [x, y] : {Pixel{0, 0}, Pixel{2, 2}, Pixel{5, 0}, Pixel{-1, 1}})
    EXPECT_EQ(GetPixel(view, x, y), -1) << "(" << x << ", " << y << ")";
  for (const std::int32_t far : {Min, Max}) {
    EXPECT_EQ(GetPixel(view, far, 1), -1);
    EXPECT_EQ(GetPixel(view, 1, far), -1);
  }
}

TEST(ClippedPixel, NarrowingNeverLeavesTheLayer) {
  // The row pointers can stay null because only clip rectangles are compared here and no pixel is
  // read or written.
  std::uint8_t* rows[2] = {nullptr, nullptr};
  const Layer whole(rows, 8, 2);
  const LayerArea beyond = whole.Narrowed({Min, Min, Max, Max}).Clip();
  EXPECT_EQ(beyond.left, 0);
  EXPECT_EQ(beyond.bottom, 0);
  EXPECT_EQ(beyond.right, 7);
  EXPECT_EQ(beyond.top, 1);
  // A layer of width 0 has no last column, so its clip is expressed as left greater than right.
  const LayerArea empty = Layer(rows, 0, 2).Clip();
  EXPECT_GT(empty.left, empty.right);
}

}  // namespace
