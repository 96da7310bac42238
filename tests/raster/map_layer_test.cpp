// SPDX-License-Identifier: MIT
// MapLayer against a plain table loop, on whichever vector path this run takes
// (ctest runs it again with each path turned off in turn): random tables and
// random bytes, runs of every length modulo the vector widths, each block
// between inaccessible pages.
#include "fenced.h"

#include <skelvane/raster.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

using namespace skelvane;

namespace {

using Table = std::array<std::uint8_t, 256>;

Table RandomTable(std::mt19937& random) {
  Table table;
  for (std::uint8_t& entry : table) entry = static_cast<std::uint8_t>(random());
  return table;
}

void FillRandom(std::mt19937& random, FencedBlock& bytes) {
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
}

constexpr FencedBlock::Touching BothEdges[] = {FencedBlock::Touching::End, FencedBlock::Touching::Start};

// A run of 0 to 200 bytes: every length modulo 64, 32 and 16 (the widths of
// the vectors), after no whole vector, one, two or three; the run ends at an
// inaccessible page, or starts at one.
TEST(MapLayer, LooksUpRunsOfEveryLengthAsATableLoopTouchingNothingElse) {
  std::mt19937 random(1);
  for (std::int32_t n = 0; n <= 200; ++n)
    for (const FencedBlock::Touching edge : BothEdges) {
      const Table table = RandomTable(random);
      FencedBlock block(static_cast<std::size_t>(n), edge);
      FillRandom(random, block);
      std::vector<std::uint8_t> expected(block.begin(), block.end());
      for (std::uint8_t& byte : expected) byte = table[byte];
      // One row of n bytes: entry 1 gives the stride.
      std::uint8_t* rows[] = {block.data(), block.data() + n};
      MapLayer(rows, 1, table.data());
      ASSERT_TRUE(std::equal(block.begin(), block.end(), expected.begin())) << "a run of " << n << " bytes";
    }
}

// The clipped forms: the pixels inside the clip rectangle (of the first
// rowCount rows, for the row-count form) looked up, every other byte as it was.
TEST(MapLayer, ClippedFormsLookUpThePixelsInsideTheClipRectangleAsATableLoop) {
  std::mt19937 random(2);
  const auto between = [&random](std::int32_t lo, std::int32_t hi) {
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
  };
  for (int call = 0; call < 3000; ++call) {
    const std::int32_t width = between(1, 150), height = between(1, 5);
    const std::int32_t stride = width + (between(0, 1) == 0 ? 0 : between(1, 70));
    const LayerArea area{between(-2, width), between(-2, height), between(-2, width + 1), between(-2, height + 1)};
    const bool wholeLayer = between(0, 1) == 0;
    const std::int32_t rowCount = between(-1, height + 1);
    const Table table = RandomTable(random);
    FencedBlock block(static_cast<std::size_t>(stride) * height, BothEdges[between(0, 1)]);
    FillRandom(random, block);
    std::vector<std::uint8_t*> rows;
    for (std::int32_t y = 0; y <= height; ++y) rows.push_back(block.data() + static_cast<std::size_t>(y) * stride);
    const Layer layer = Layer(rows.data(), width, height, stride).Narrowed(area);
    std::vector<std::uint8_t> expected(block.begin(), block.end());
    const LayerArea& clip = layer.Clip();
    for (std::int32_t y = clip.bottom; y <= clip.top && (wholeLayer || y < rowCount); ++y)
      for (std::int32_t x = clip.left; x <= clip.right; ++x) {
        std::uint8_t& byte = expected[static_cast<std::size_t>(y) * stride + x];
        byte = table[byte];
      }
    if (wholeLayer) {
      MapLayer(layer, table.data());
    } else {
      MapLayer(layer, rowCount, table.data());
    }
    ASSERT_TRUE(std::equal(block.begin(), block.end(), expected.begin()))
        << "call " << call << ": " << width << " x " << height << ", stride " << stride << ", clip " << clip.left
        << ".." << clip.right << " x " << clip.bottom << ".." << clip.top
        << (wholeLayer ? ", whole layer" : ", rows ") << rowCount;
  }
}

}  // namespace
