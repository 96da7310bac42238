// SPDX-License-Identifier: MIT
#include "rdunit3.h"
#include "test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

using namespace skelvane;

namespace {

// Resident memory in pages, from /proc.
long ResidentPages() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident;
}

// What the terrain and the fade can put in the display: the overlays 2 and 3,
// faded-out 0, band 0's terrain 31, and every index of bands 1 to 7.
bool Producible(std::uint8_t v) { return v == 0 || v == 2 || v == 3 || v >= 31; }

TEST(LongRun, AMillionTicksKeepTheStateInBoundsAndTheOverlaysIntact) {
  // The map as FormCreate builds it.
  TestLayer displayLayer(400, 400), terrainLayer(400, 400);
  ResetSweep();
  SweepTicks = 0;
  const RowTable display = displayLayer.rows();
  const RowTable terrain = terrainLayer.rows();
  SynthesizeTerrain(terrain);
  for (const RowTable layer : {display, terrain}) DrawMapOverlays(layer);
  std::vector<std::size_t> overlay;  // offsets of the overlay pixels in the display
  const std::uint8_t* block = display[0];
  for (std::size_t i = 0; i < 400 * 400; ++i)
    if (block[i] == 2 || block[i] == 3) overlay.push_back(i);
  std::vector<std::uint8_t> overlayColours;
  for (std::size_t i : overlay) overlayColours.push_back(block[i]);
  ASSERT_EQ(std::count(overlayColours.begin(), overlayColours.end(), 3), 3248);

  const long residentBefore = ResidentPages();
  for (int tick = 1; tick <= 1'000'000; ++tick) {
    AdvanceSweep(terrain, display);
    ASSERT_GE(SweepBudget, -13) << "tick " << tick;
    ASSERT_LE(SweepBudget, 0) << "tick " << tick;
    ASSERT_GE(SweepIndex, 0) << "tick " << tick;
    ASSERT_LT(SweepIndex, 848) << "tick " << tick;
    if (tick % 4099 != 0 && tick != 1'000'000) continue;  // the whole layer now and then, off the fade rhythm
    for (std::size_t k = 0; k < overlay.size(); ++k) ASSERT_EQ(block[overlay[k]], overlayColours[k]) << "tick " << tick;
    for (std::size_t i = 0; i < 400 * 400; ++i) ASSERT_TRUE(Producible(block[i])) << "tick " << tick << " offset " << i;
  }
  EXPECT_EQ(SweepTicks, 1'000'000);
  EXPECT_LE(ResidentPages() - residentBefore, 64) << "memory grew while ticking";
}

}  // namespace
