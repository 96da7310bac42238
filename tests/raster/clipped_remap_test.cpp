// SPDX-License-Identifier: MIT
// The remaps and fades clipped with counts past the 32-bit limits, through the
// vector kernels the processor offers, against the decay rules at each pixel.
#include "clipped_cases.h"
#include "references.h"

#include <algorithm>
#include <random>

using namespace skelvane;

namespace {

// A routine, and the bytes from entry 0 it treats for arguments a and b (one
// row count, or a width and a height), counted exactly.
struct CountedRemap {
  const char* name;
  void (*remap)(const Layer& layer, std::int32_t a, std::int32_t b);
  std::int64_t (*bytes)(std::int64_t stride, std::int32_t a, std::int32_t b);
  int (*rule)(int v);
};

std::int64_t WholeWordsOfRows(std::int64_t stride, std::int32_t rowCount, std::int32_t) {
  return rowCount < 1 ? 0 : stride * rowCount / 4 * 4;
}

std::int64_t WidthTimesHeight(std::int64_t, std::int32_t width, std::int32_t height) {
  return width < 1 || height < 1 ? 0 : std::int64_t{width} * height;
}

const CountedRemap CountedRemaps[] = {
    {"RemapLayer", [](const Layer& l, std::int32_t n, std::int32_t) { RemapLayer(l, n, 0); }, WholeWordsOfRows,
     DecayToBlack},
    {"RemapLayer flag 1", [](const Layer& l, std::int32_t n, std::int32_t) { RemapLayer(l, n, 1); },
     WholeWordsOfRows, DecayToBase},
    {"RemapLayer16", [](const Layer& l, std::int32_t n, std::int32_t) { RemapLayer16(l, n); }, WholeWordsOfRows,
     DecayToBlack16},
    {"FadeLayerKeepBase", [](const Layer& l, std::int32_t n, std::int32_t) { FadeLayerKeepBase(l, n); },
     WholeWordsOfRows, FadeKeepingBase},
    {"FadeLayer32", [](const Layer& l, std::int32_t w, std::int32_t h) { FadeLayer32(l, w, h); }, WidthTimesHeight,
     Fade32},
    {"FadeLayer64", [](const Layer& l, std::int32_t w, std::int32_t h) { FadeLayer64(l, w, h); }, WidthTimesHeight,
     Fade64},
};

// Counts at and past the limits, products past 2^32 (65536 x 65536 is 0 in
// 32 bits), a product of two negatives, and counts below 1.
constexpr std::int32_t Counts[][2] = {{Max32, 1},  {65536, 65536}, {Max32, Max32}, {-3, -5},
                                      {Min32, 1}, {0, 9},         {9, 0},         {7, 3}};

TEST(ClippedRemap, TreatsTheBytesItCountsFromTheBlockStartInsideTheClipRectangle) {
  std::mt19937 random(9);
  for (const CountedRemap& routine : CountedRemaps)
    for (const LayerSize& size : DefinitionSizes)
      for (const LayerArea& clip : TellingClips(size.width, size.height))
        for (const auto& [a, b] : Counts) {
          const TestLayer before = RandomLayer(size.width, size.height, random);
          TestLayer layer(before);
          routine.remap(Layer(layer.rows(), size.width, size.height).Narrowed(clip), a, b);
          const std::int64_t bytes = routine.bytes(size.width, a, b);
          EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
            return y * size.width + x < bytes ? routine.rule(old) : old;
          })) << routine.name << "(layer, " << a << ", " << b << ") on " << size.width << "x" << size.height;
        }
}

TEST(ClippedRemap, SubtractLayerSatCountsItsBytesExactly) {
  std::mt19937 random(10);
  for (const LayerSize& size : DefinitionSizes)
    for (const LayerArea& clip : TellingClips(size.width, size.height))
      for (const auto& [w, h] : Counts) {
        const TestLayer before = RandomLayer(size.width, size.height, random);
        TestLayer layer(before);
        SubtractLayerSat(Layer(layer.rows(), size.width, size.height).Narrowed(clip), w, h, 0x214);
        const std::int64_t bytes = WidthTimesHeight(size.width, w, h);
        EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
          return y * size.width + x < bytes ? std::max(old - 0x14, 0) : old;
        })) << "SubtractLayerSat(layer, " << w << ", " << h << ") on " << size.width << "x" << size.height;
      }
}

}  // namespace
