// SPDX-License-Identifier: MIT
#include "rdunit3.h"
#include "test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace skelvane;

namespace {

// Pins down the static map: the terrain's colour bands and the overlays drawn over both layers.
// The terrain cases synthesize into a new layer and compare it with fixed counts, sample points
// and a direct sum over the hills. The overlay cases share a fixture that builds both layers in a
// set order and keeps a copy of the terrain from before the overlays, so that drawn pixels can be
// told from terrain.
TEST(Terrain, FallsIntoTheEightBandsInTheirCounts) {
  // The layer starts filled with 191, itself a band colour, so a pixel that synthesis left alone
  // would be counted there and could upset the numbers.
  TestLayer terrain(400, 400, 191);
  SynthesizeTerrain(terrain.rows());
  std::map<int, int> counts;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) ++counts[terrain.at(x, y)];
  // The counts add up to 160000, one for each pixel of the layer.
  const std::map<int, int> expected = {{31, 22523},  {63, 30622},  {95, 26077},  {127, 27856},
                                       {159, 24129}, {191, 14071}, {223, 10203}, {255, 4519}};
  EXPECT_EQ(counts, expected);
  EXPECT_TRUE(terrain.guardsIntact());
}

TEST(Terrain, SamplePointsHaveTheirBands) {
  TestLayer terrain(400, 400);
  SynthesizeTerrain(terrain.rows());
  struct Sample {
    int x, y, colour;
  };
  for (const Sample& s : {Sample{200, 200, 159}, Sample{0, 0, 31}, Sample{399, 399, 31}, Sample{250, 220, 159},
                          Sample{170, 240, 255}, Sample{230, 155, 127}, Sample{130, 70, 223}, Sample{330, 270, 255}})
    EXPECT_EQ(terrain.at(s.x, s.y), s.colour) << "(" << s.x << ", " << s.y << ")";
}

// The terrain is built from per-axis factors of each hill; every pixel must
// keep the band of the direct per-pixel sum of the six exponentials.
TEST(Terrain, EveryPixelHasTheBandOfTheDirectSum) {
  TestLayer terrain(400, 400);
  SynthesizeTerrain(terrain.rows());
  int differing = 0;
  for (int x = 0; x < 400; ++x) {
    for (int y = 0; y < 400; ++y) {
      double h = 0;
      for (const Hill& hill : Hills) {
        const double dx = (x - hill.x) * hill.inverseScale;
        const double dy = (y - hill.y) * hill.inverseScale;
        h = h + hill.weight * std::exp(-(dx * dx + dy * dy));
      }
      // Capping at 255 comes before the mask: 300 would otherwise lose its ninth bit and land in
      // band 63 instead of 255.
      const int n = static_cast<int>(std::min(h, 255.0) + 0.5);
      // The mask keeps the top three bits and sets the lower five: a sum of 100.4 rounds to 100,
      // is cut to 96 and gives 127.
      differing += terrain.at(x, y) != ((n & 0xE0) | 0x1F);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(terrain.guardsIntact());
}

// The map as FormCreate builds it: terrain, then overlays on both layers.
class OverlayTest : public testing::Test {
 protected:
  OverlayTest() : display(400, 400), terrain(400, 400) {
    ResetSweep();  // tabulates the SweepPath
    SynthesizeTerrain(terrain.rows());
    // Must be copied between synthesis and overlays; taken later, it would hold the overlays too
    // and show no difference.
    bareTerrain = std::make_unique<TestLayer>(terrain);
    DrawMapOverlays(display.rows());
    DrawMapOverlays(terrain.rows());
  }

  TestLayer display, terrain;
  std::unique_ptr<TestLayer> bareTerrain;
};

TEST_F(OverlayTest, TheSweepRingIsABandOfDotsAroundRadius150) {
  const PixelSet ring = terrain.pixelsOf(3);
  EXPECT_EQ(ring.size(), 3248u);
  for (const auto& [x, y] : ring) {
    const double distance = std::hypot(x - 200, y - 200);
    EXPECT_GT(distance, 148.2);
    EXPECT_LT(distance, 151.8);
  }
  EXPECT_EQ(display.pixelsOf(3), ring);
}

TEST_F(OverlayTest, BothLayersCarryTheSameOverlays) {
  // The display started blank, so its difference from a new layer is the overlays alone.
  const PixelSet overlays = display.changedFrom(TestLayer(400, 400));
  EXPECT_EQ(terrain.changedFrom(*bareTerrain), overlays);  // the terrain never holds 2 or 3
  for (const auto& [x, y] : overlays) ASSERT_EQ(terrain.at(x, y), display.at(x, y));
  EXPECT_TRUE(display.guardsIntact());
  EXPECT_TRUE(terrain.guardsIntact());
}

TEST_F(OverlayTest, AxesRunFromTheInnerRingToTheSweepRing) {
  for (TestLayer* layer : {&display, &terrain}) {
    // The ends of the axes lie at radius 150, where the sweep ring's 3 covers the axis's 2; ten
    // pixels further in the 2 shows.
    EXPECT_EQ(layer->at(50, 200), 3);
    EXPECT_EQ(layer->at(350, 200), 3);
    EXPECT_EQ(layer->at(200, 50), 3);
    EXPECT_EQ(layer->at(200, 350), 3);
    EXPECT_EQ(layer->at(60, 200), 2);
    EXPECT_EQ(layer->at(200, 60), 2);
  }
  EXPECT_EQ(terrain.at(200, 200), 159);  // nothing touches the centre
  EXPECT_EQ(display.at(200, 200), 0);
}

TEST_F(OverlayTest, ColourTwoIsExactlyRingsAxesAndTicks) {
  TestLayer expected(400, 400);
  for (int r = 30; r <= 120; r += 30) DrawCircle(expected.rows(), 200, 200, r, 2);
  for (int i = 50; i <= 350; ++i) {
    // The axes stop at the ring of radius 30: 170 and 230 are still drawn, 171 to 229 stay empty.
    if (i > 170 && i < 230) continue;
    expected.set(i, 200, 2);
    expected.set(200, i, 2);
  }
  // Ticks stand at every tenth pixel from 40 to 140 except 60, 90 and 120, where rings cross the
  // axes.
  for (int d : {40, 50, 70, 80, 100, 110, 130, 140}) {
    for (int t = 196; t <= 204; ++t) {
      for (const Pixel& p : {Pixel{t, 200 + d}, Pixel{t, 200 - d}, Pixel{200 - d, t}, Pixel{200 + d, t}})
        expected.set(p.first, p.second, 2);
    }
  }
  for (const Pixel& p : display.pixelsOf(3)) expected.set(p.first, p.second, 0);  // where the dots won
  EXPECT_EQ(display.pixelsOf(2), expected.pixelsOf(2));
}

TEST_F(OverlayTest, TickMarksLeaveTheTerrainBesideThem) {
  for (int x = 196; x <= 204; ++x) EXPECT_EQ(terrain.at(x, 240), 2) << x;
  EXPECT_EQ(terrain.at(195, 240), 223);
  EXPECT_EQ(terrain.at(205, 240), 191);
}

}  // namespace
