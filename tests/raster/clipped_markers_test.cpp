// SPDX-License-Identifier: MIT
// The 17 markers clipped, against the crop oracle with anchors beyond every
// edge, and anchors at the 32-bit limits, which leave a small layer alone.
#include "clipped_cases.h"

#include <random>
#include <vector>

using namespace skelvane;

namespace {

// Anchors reach this far beyond each edge; the 6-pixel blocks reach 5 more.
constexpr int AnchorReach = 5;
constexpr int MarkerPad = AnchorReach + 5;

struct Marker {
  const char* name;
  void (*draw)(RowTable, std::int32_t x, std::int32_t y, std::int32_t colour);
  void (*drawClipped)(const Layer&, std::int32_t x, std::int32_t y, std::int32_t colour);
};

struct FilledMarker {
  const char* name;
  void (*draw)(RowTable, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
  void (*drawClipped)(const Layer&, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
};

// Each pair of pointers takes the two overloads of one name.
const Marker Markers[] = {
    {"DrawRing3", DrawRing3, DrawRing3},       {"DrawRing4", DrawRing4, DrawRing4},
    {"DrawRing5", DrawRing5, DrawRing5},       {"DrawRing7", DrawRing7, DrawRing7},
    {"DrawRing9", DrawRing9, DrawRing9},       {"DrawPlus", DrawPlus, DrawPlus},
    {"DrawDot3", DrawDot3, DrawDot3},          {"DrawBlock2", DrawBlock2, DrawBlock2},
    {"DrawBlock4", DrawBlock4, DrawBlock4},    {"DrawBlock6", DrawBlock6, DrawBlock6},
    {"DrawRoundBlock4", DrawRoundBlock4, DrawRoundBlock4}, {"DrawRoundBlock5", DrawRoundBlock5, DrawRoundBlock5},
    {"DrawRoundBlock6", DrawRoundBlock6, DrawRoundBlock6},
};

const FilledMarker FilledMarkers[] = {
    {"DrawFilledRing3", DrawFilledRing3, DrawFilledRing3},
    {"DrawFilledRing4", DrawFilledRing4, DrawFilledRing4},
    {"DrawFilledRing5", DrawFilledRing5, DrawFilledRing5},
    {"DrawFilledRing7", DrawFilledRing7, DrawFilledRing7},
};

// Args: x, y, colour, inside colour (which the one-colour markers ignore).
Call AnchorCall(Random& random, int width, int height) {
  return {{Reaching(random, width, AnchorReach), Reaching(random, height, AnchorReach), random.Value(),
           random.OneIn(8) ? 0 : random.Value()}};
}

std::vector<ClippedCase> MarkerCases() {
  std::vector<ClippedCase> cases;
  for (const Marker& m : Markers)
    cases.push_back({m.name, AnchorCall,
                     [m](RowTable rows, const Call& c) {
                       m.draw(rows, c.args[0], c.args[1], c.args[2]);
                       return Outcome{};
                     },
                     [m](const Layer& layer, const Call& c) {
                       m.drawClipped(layer, c.args[0], c.args[1], c.args[2]);
                       return Outcome{};
                     },
                     MarkerPad, MarkerPad});
  for (const FilledMarker& m : FilledMarkers)
    cases.push_back({m.name, AnchorCall,
                     [m](RowTable rows, const Call& c) {
                       m.draw(rows, c.args[0], c.args[1], c.args[2], c.args[3]);
                       return Outcome{};
                     },
                     [m](const Layer& layer, const Call& c) {
                       m.drawClipped(layer, c.args[0], c.args[1], c.args[2], c.args[3]);
                       return Outcome{};
                     },
                     MarkerPad, MarkerPad});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Markers, ClippedTest, testing::ValuesIn(MarkerCases()), testing::PrintToStringParamName());

// Where the anchor's offsets to the box would leave 32 bits; every marker's box then misses the layer.
constexpr std::int32_t FarAnchors[][2] = {{Min32, 2}, {Max32, 2}, {3, Min32}, {3, Max32}, {Min32 + 1, Min32 + 1},
                                          {Max32 - 1, Max32 - 1}, {Min32, Max32}};

TEST(ClippedMarker, AnchorsAtTheLimitsLeaveTheLayerAlone) {
  std::mt19937 random(5);
  const auto& [width, height] = DefinitionSizes[0];
  for (const LayerArea& clip : TellingClips(width, height))
    for (const auto& [x, y] : FarAnchors) {
      const TestLayer before = RandomLayer(width, height, random);
      TestLayer layer(before);
      const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
      for (const Marker& m : Markers) m.drawClipped(view, x, y, 9);
      for (const FilledMarker& m : FilledMarkers) m.drawClipped(view, x, y, 9, 10);
      EXPECT_TRUE(MatchesDefinition(layer, before, clip, [](std::int64_t, std::int64_t, int old) { return old; }))
          << "anchor (" << x << ", " << y << ")";
    }
}

}  // namespace
