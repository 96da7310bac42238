// SPDX-License-Identifier: MIT
// Pixel arithmetic clipped past the 32-bit limits: bars, marks and scattered
// bytes against their definitions.
#include "clipped_cases.h"
#include "references.h"

#include <algorithm>
#include <random>
#include <vector>

using namespace skelvane;

namespace {

int Clamped(int v) { return std::clamp(v, 0, 255); }

struct FarBar {
  std::int32_t x, y1, y2;
};

// Ends at the limits in either order (y2 below y1 keeps row y2 alone), and
// columns whose x + 3 leaves 32 bits.
constexpr FarBar FarBars[] = {{2, Min32, Max32}, {2, Max32, Min32}, {2, Max32, 3},     {-2, Min32, 4},
                              {9, 1, Max32},     {Max32 - 1, 0, 5}, {Min32, Min32, 5}, {Max32, Max32, Max32}};

TEST(ClippedBar, FarEndsAddToTheRowsInsideTheClipRectangle) {
  std::mt19937 random(6);
  for (const auto& [width, height] : DefinitionSizes)
    for (const LayerArea& clip : TellingClips(width, height))
      for (const FarBar& bar : FarBars) {
        const TestLayer before = RandomLayer(width, height, random);
        TestLayer layer(before);
        AddVBar4Sat(Layer(layer.rows(), width, height).Narrowed(clip), bar.x, bar.y1, bar.y2, 0x150);
        EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
          const bool inBar = x >= bar.x && x <= std::int64_t{bar.x} + 3 && y >= std::min(bar.y1, bar.y2) && y <= bar.y2;
          return inBar ? Clamped(old + 0x50) : old;
        })) << "AddVBar4Sat(layer, " << bar.x << ", " << bar.y1 << ", " << bar.y2 << ", 0x150)";
      }
}

// Anchors whose marks lie wholly past the limits of a small layer, where 32-bit
// neighbours of the anchor would wrap round.
TEST(ClippedMark, AnchorsAtTheLimitsLeaveTheLayerAlone) {
  std::mt19937 random(7);
  const auto& [width, height] = DefinitionSizes[0];
  for (const LayerArea& clip : TellingClips(width, height))
    for (const std::int32_t far : {Min32, Max32, Max32 - 1})
      for (const auto& [x, y] : {Pixel{far, 2}, Pixel{3, far}, Pixel{far, far}}) {
        const TestLayer before = RandomLayer(width, height, random);
        TestLayer layer(before);
        const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
        AddBlock2Sat(view, x, y, 5);
        AddPlusSat(view, x, y, 5);
        AddGlow3(view, x, y, 5);
        DrawGlowPlus(view, x, y, 5);
        AddPixelSat(view, x, y, 5);
        EXPECT_TRUE(MatchesDefinition(layer, before, clip, [](std::int64_t, std::int64_t, int old) { return old; }))
            << "anchor (" << x << ", " << y << ")";
      }
}

struct FarScatter {
  const char* name;
  std::int32_t offset;
  std::int32_t count;
  std::int32_t sourceValue;  // every element's, or when -1 element i's 65535 - (37 i mod 200), a spread
};

// Offsets at the limits, where offset + i + source[i] leaves 32 bits, and far
// below the block, where the largest sources bring elements back into it.
constexpr FarScatter FarScatters[] = {
    {"PastTheTop", Max32 - 40, 80, 65535}, {"WrapsIn32Bits", Max32, 64, -1}, {"FarBelow", Min32, 64, 65535},
    {"BackIntoTheBlock", -65535 + 3, 120, 65535}, {"PartlyBack", -65535 + 40, 200, -1},
};

TEST(ClippedScatter, BytesBeyondTheLimitsArePassedOverAndTheRestTakeTheirOperation) {
  std::mt19937 random(8);
  for (const auto& [width, height] : DefinitionSizes)
    for (const LayerArea& clip : TellingClips(width, height))
      for (const FarScatter& s : FarScatters) {
        std::vector<std::int32_t> source(s.count);
        for (int i = 0; i < s.count; ++i) source[i] = s.sourceValue >= 0 ? s.sourceValue : 65535 - i * 37 % 200;
        const std::vector<std::uint16_t> words(source.begin(), source.end());
        const TestLayer before = RandomLayer(width, height, random);
        TestLayer layer(before), expected(before);
        const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
        ScatterIncSat(view, words.data(), s.offset, s.count);
        ScatterSubSat(view, words.data(), s.offset, s.count, 0x107);
        ScatterReference(expected, s.offset, s.count, source, view.Clip(), [](int v) { return Clamped(v + 1); });
        ScatterReference(expected, s.offset, s.count, source, view.Clip(), [](int v) { return Clamped(v - 7); });
        EXPECT_EQ(layer.changedFrom(expected), PixelSet{}) << s.name << " on " << width << "x" << height;
        EXPECT_TRUE(layer.guardsIntact());
      }
}

}  // namespace
