// SPDX-License-Identifier: MIT
// Pixel arithmetic clipped: single pixels, the small marks with their own
// anchors, the bar and the scatter operations, against the crop oracle, and
// bars, marks and scattered bytes past the 32-bit limits against their definitions.
#include "clipped_cases.h"
#include "references.h"

#include <algorithm>
#include <random>
#include <vector>

using namespace skelvane;

namespace {

// Single pixels and the marks reach this far beyond each edge; the marks reach 2 more.
constexpr int PixelReach = 3;
constexpr int MarkPad = PixelReach + 2;
// The bar's column reaches this far beyond the left and right edges, its ends above and below.
constexpr int BarReach = 5;
// Scattered bytes reach this many rows below the block and above it.
constexpr int ScatterPadRows = 3;

int Clamped(int v) { return std::clamp(v, 0, 255); }

// Args: x, y, then a value or amount.
Call PixelCall(Random& random, int width, int height) {
  return {{Reaching(random, width, PixelReach), Reaching(random, height, PixelReach), random.Value()}};
}

std::vector<std::uint16_t> Source(const Call& call) { return {call.table.begin(), call.table.end()}; }

// Args: offset, count, then an amount; the table is the source. Every selected
// byte lies in the canvas's rows from ScatterPadRows below the layer to as many above.
Call ScatterCall(Random& random, int width, int height) {
  const int first = -ScatterPadRows * width, last = (height + ScatterPadRows) * width - 1;
  const std::int32_t count = random.Between(-2, std::min(48, last - first + 1));
  const std::int32_t offset = random.Between(first, last - std::max(count - 1, 0));
  Call call{{offset, count, random.Value()}};
  for (int i = 0; i < count; ++i)
    call.table.push_back(random.OneIn(4) ? 0 : random.Between(0, std::min(65535, last - offset - i)));
  return call;
}

const ClippedCase PixelArithmeticCases[] = {
    BothFaces("IncPixelSat", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { IncPixelSat(face, c.args[0], c.args[1]); }),
    BothFaces("DecPixelSat", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { DecPixelSat(face, c.args[0], c.args[1]); }),
    BothFaces("AddPixelSat", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { AddPixelSat(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("SubPixelSat", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { SubPixelSat(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("XorPixel", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { XorPixel(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("NegatePixel", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { NegatePixel(face, c.args[0], c.args[1]); }),
    BothFaces("HalvePixelFloor", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { HalvePixelFloor(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("DoublePixelCeil", PixelCall, PixelReach, PixelReach,
              [](auto face, const Call& c) { DoublePixelCeil(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("MapPixel",
              [](Random& r, int w, int h) {
                Call call = PixelCall(r, w, h);
                for (int i = 0; i < 256; ++i) call.table.push_back(r.Byte());
                return call;
              },
              PixelReach, PixelReach,
              [](auto face, const Call& c) {
                const std::vector<std::uint8_t> table(c.table.begin(), c.table.end());
                MapPixel(face, c.args[0], c.args[1], table.data());
              }),
    BothFaces("AddBlock2Sat", PixelCall, MarkPad, MarkPad,
              [](auto face, const Call& c) { AddBlock2Sat(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("AddPlusSat", PixelCall, MarkPad, MarkPad,
              [](auto face, const Call& c) { AddPlusSat(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("AddGlow3", PixelCall, MarkPad, MarkPad,
              [](auto face, const Call& c) { AddGlow3(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("DrawGlowPlus", PixelCall, MarkPad, MarkPad,
              [](auto face, const Call& c) { DrawGlowPlus(face, c.args[0], c.args[1], c.args[2]); }),
    BothFaces("AddVBar4Sat",
              [](Random& r, int w, int h) {
                return Call{{Reaching(r, w, BarReach), Reaching(r, h, BarReach), Reaching(r, h, BarReach), r.Value()}};
              },
              BarReach + 3, BarReach,
              [](auto face, const Call& c) { AddVBar4Sat(face, c.args[0], c.args[1], c.args[2], c.args[3]); }),
    BothFaces("ScatterIncSat", ScatterCall, 0, ScatterPadRows,
              [](auto face, const Call& c) { ScatterIncSat(face, Source(c).data(), c.args[0], c.args[1]); }),
    BothFaces("ScatterDecSat", ScatterCall, 0, ScatterPadRows,
              [](auto face, const Call& c) { ScatterDecSat(face, Source(c).data(), c.args[0], c.args[1]); }),
    BothFaces("ScatterAddSat", ScatterCall, 0, ScatterPadRows,
              [](auto face, const Call& c) { ScatterAddSat(face, Source(c).data(), c.args[0], c.args[1], c.args[2]); }),
    BothFaces("ScatterSubSat", ScatterCall, 0, ScatterPadRows,
              [](auto face, const Call& c) { ScatterSubSat(face, Source(c).data(), c.args[0], c.args[1], c.args[2]); }),
};

INSTANTIATE_TEST_SUITE_P(PixelArithmetic, ClippedTest, testing::ValuesIn(PixelArithmeticCases),
                         testing::PrintToStringParamName());

// ---- Beyond the 32-bit limits ------------------------------------------------------------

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
