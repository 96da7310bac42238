// SPDX-License-Identifier: MIT
// The basics clipped where their extent passes the 32-bit limits: fills and
// clears of bytes counted from entry 0, and the straight lines, against their
// definitions.
#include "clipped_cases.h"

#include <algorithm>
#include <random>

using namespace skelvane;

namespace {

struct FillRoutine {
  const char* name;
  void (*fill)(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t colour);
  bool clears;
};

const FillRoutine FillRoutines[] = {
    {"FillLayer", [](const Layer& l, std::int32_t w, std::int32_t h, std::int32_t c) { FillLayer(l, w, h, c); }, false},
    {"ClearLayer", [](const Layer& l, std::int32_t w, std::int32_t h, std::int32_t) { ClearLayer(l, w, h); }, true},
};

// Products past 2^31 and 2^32 (65536 x 65536 is 0 in 32 bits), a product of
// two negatives, which the 32-bit product makes 4 bytes, and sizes below 1.
constexpr std::int32_t FillSizes[][2] = {{65536, 65536}, {92682, 92683}, {Max32, Max32}, {Max32, 1}, {7, 3},
                                         {-4, -1},       {Min32, Min32},  {0, Max32},     {Max32, -1}};

// The first 4 * ((width * height) / 4) bytes, counted exactly; none when width or height is below 1.
TEST(ClippedFill, SetsTheBytesItCountsFromTheBlockStartInsideTheClipRectangle) {
  std::mt19937 random(3);
  for (const FillRoutine& routine : FillRoutines)
    for (const LayerSize& size : DefinitionSizes)
      for (const LayerArea& clip : TellingClips(size.width, size.height))
        for (const auto& [w, h] : FillSizes) {
          const TestLayer before = RandomLayer(size.width, size.height, random);
          TestLayer layer(before);
          routine.fill(Layer(layer.rows(), size.width, size.height).Narrowed(clip), w, h, 0x1A7);
          const std::int64_t bytes = w < 1 || h < 1 ? 0 : std::int64_t{w} * h / 4 * 4;
          EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
            return y * size.width + x < bytes ? (routine.clears ? 0 : 0xA7) : old;
          })) << routine.name << "(layer, " << w << ", " << h << ") on " << size.width << "x" << size.height;
        }
}

struct FarLine {
  std::int32_t a, b, c;  // DrawHLine: x1, y, x2; DrawVLine: x, y1, y2
};

// Ends at and near the limits, in either order, and rows or columns far away.
constexpr FarLine FarLines[] = {{Min32, 2, Max32}, {Max32, 0, Min32}, {Min32, 1, 3},     {Max32, 3, 9},
                                {-7, Max32, 4},    {-7, Min32, 4},    {Max32 - 1, 1, Max32}, {Min32, 4, Min32 + 2}};

TEST(ClippedLine, FarEndsSetTheRunInsideTheClipRectangle) {
  std::mt19937 random(4);
  for (const bool vertical : {false, true})
    for (const auto& [width, height] : DefinitionSizes)
      for (const LayerArea& clip : TellingClips(width, height))
        for (const auto& [a, b, c] : FarLines) {
          const TestLayer before = RandomLayer(width, height, random);
          TestLayer layer(before);
          const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
          vertical ? DrawVLine(view, a, b, c, 0x133) : DrawHLine(view, a, b, c, 0x133);
          const std::int64_t line = vertical ? a : b, low = std::min(vertical ? b : a, c),
                             high = std::max(vertical ? b : a, c);
          EXPECT_TRUE(MatchesDefinition(layer, before, clip, [&](std::int64_t x, std::int64_t y, int old) {
            const std::int64_t across = vertical ? x : y, along = vertical ? y : x;
            return across == line && along >= low && along <= high ? 0x33 : old;
          })) << (vertical ? "DrawVLine" : "DrawHLine") << "(layer, " << a << ", " << b << ", " << c << ")";
        }
}

}  // namespace
