// SPDX-License-Identifier: MIT
#include "expected_path.h"
#include "fenced.h"
#include "test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace skelvane;

namespace {

using Operation = void (*)(RowTable rows, int width, int height);
using ByteRule = int (*)(int v);

int ToBlack(int v) { return v < 16 ? v : v < 32 || v % 32 == 0 ? 0 : v - 1; }
int ToBase(int v) { return v >= 64 && v % 32 == 0 ? v : ToBlack(v); }
int ToBlack16(int v) { return v < 16 ? v : v < 32 || v % 16 == 0 ? 0 : v - 1; }

struct EveryIndexCase {
  const char* name;
  Operation operation;  // called with the 16 x 16 layer's width and height
  ByteRule rule;
};

void PrintTo(const EveryIndexCase& c, std::ostream* os) { *os << c.name; }

class EveryIndexTest : public testing::TestWithParam<EveryIndexCase> {};

TEST_P(EveryIndexTest, EachIndexFollowsItsRule) {
  const EveryIndexCase& c = GetParam();
  TestLayer layer(16, 16);
  for (int i = 0; i < 256; ++i) layer.set(i % 16, i / 16, static_cast<std::uint8_t>(i));
  c.operation(layer.rows(), 16, 16);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(layer.byte(i), c.rule(i)) << "index " << i;
  EXPECT_TRUE(layer.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Remaps, EveryIndexTest,
    testing::Values(
        EveryIndexCase{"RemapFlag0", [](RowTable r, int, int h) { RemapLayer(r, h, 0); }, ToBlack},
        EveryIndexCase{"RemapFlag1", [](RowTable r, int, int h) { RemapLayer(r, h, 1); }, ToBase},
        EveryIndexCase{"RemapFlag7", [](RowTable r, int, int h) { RemapLayer(r, h, 7); }, ToBase},
        EveryIndexCase{"Remap16", [](RowTable r, int, int h) { RemapLayer16(r, h); }, ToBlack16},
        EveryIndexCase{"FadeKeepBase", [](RowTable r, int, int h) { FadeLayerKeepBase(r, h); },
                       [](int v) { return v < 32 || v % 32 == 0 ? v : v - 1; }},
        EveryIndexCase{"Fade32", FadeLayer32, [](int v) { return v % 32 == 0 ? 0 : v - 1; }},
        EveryIndexCase{"Fade64", FadeLayer64, [](int v) { return v % 64 == 0 ? 0 : v - 1; }},
        EveryIndexCase{"Subtract40", [](RowTable r, int w, int h) { SubtractLayerSat(r, w, h, 40); },
                       [](int v) { return v > 40 ? v - 40 : 0; }},
        // Only the amount's low byte counts: 256 subtracts nothing.
        EveryIndexCase{"Subtract256", [](RowTable r, int w, int h) { SubtractLayerSat(r, w, h, 256); },
                       [](int v) { return v; }}),
    testing::PrintToStringParamName());

// The afterglow: repeated remaps walk a full-brightness pixel down its band.
TEST(RemapLayer, RepeatedCallsSettleOnBaseOrBlack) {
  const std::uint8_t start[] = {0x5F, 0x3F, 2, 3};
  for (int flag : {0, 1}) {
    TestLayer layer(4, 2);
    for (int x = 0; x < 4; ++x) layer.set(x, 0, start[x]);
    for (int call = 1; call <= 40; ++call) {
      RemapLayer(layer.rows(), 1, flag);
      const int band2 = call < 31 ? 0x5F - call : flag == 1 || call == 31 ? 0x40 : 0;
      const int band1 = call <= 31 ? 0x3F - call : 0;
      ASSERT_EQ(layer.at(0, 0), band2) << "flag " << flag << " call " << call;
      ASSERT_EQ(layer.at(1, 0), band1) << "flag " << flag << " call " << call;
      ASSERT_EQ(layer.at(2, 0), 2);
      ASSERT_EQ(layer.at(3, 0), 3);
    }
    EXPECT_TRUE(layer.guardsIntact());
  }
}

// A run on a processor model without byte permutes, or with them turned off,
// must not take their path unnoticed.
TEST(RemapPath, IsTheFastestTheProcessorOffersLessWhatIsTurnedOff) {
  EXPECT_EQ(RemapPath(), ExpectedPath("SKELVANE_EXPECT_REMAP_PATH", DetectedPath()));
}

struct RangeCase {
  const char* name;
  int layerWidth, layerHeight;
  void (*operation)(RowTable rows);
  int bytesChanged;  // from the start of the block; each turns 0x45 into 0x44
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, ChangesOnlyItsLeadingBytes) {
  const RangeCase& c = GetParam();
  TestLayer layer(c.layerWidth, c.layerHeight, 0x45);
  c.operation(layer.rows());
  for (int i = 0; i < c.layerWidth * c.layerHeight; ++i)
    ASSERT_EQ(layer.byte(i), i < c.bytesChanged ? 0x44 : 0x45) << "byte " << i;
  EXPECT_TRUE(layer.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeTest,
    testing::Values(
        // Width 3, height 5: all of row 0 and the first seven pixels of row 1.
        RangeCase{"Fade32Partial", 8, 4, [](RowTable r) { FadeLayer32(r, 3, 5); }, 15},
        RangeCase{"Fade64Partial", 8, 4, [](RowTable r) { FadeLayer64(r, 3, 5); }, 15},
        RangeCase{"SubtractPartial", 8, 4, [](RowTable r) { SubtractLayerSat(r, 3, 5, 0x101); }, 15},
        RangeCase{"RemapTwoOfFourRows", 8, 4, [](RowTable r) { RemapLayer(r, 2, 1); }, 16},
        // Three rows of 6 are 18 bytes: four whole words, the last two bytes stay.
        RangeCase{"RemapPartialWord", 6, 4, [](RowTable r) { RemapLayer(r, 3, 0); }, 16},
        RangeCase{"Remap16PartialWord", 6, 4, [](RowTable r) { RemapLayer16(r, 3); }, 16},
        RangeCase{"KeepBasePartialWord", 6, 4, [](RowTable r) { FadeLayerKeepBase(r, 3); }, 16},
        RangeCase{"RemapNoRows", 8, 4, [](RowTable r) { RemapLayer(r, 0, 1); }, 0},
        RangeCase{"Remap16NoRows", 8, 4, [](RowTable r) { RemapLayer16(r, 0); }, 0},
        RangeCase{"KeepBaseNoRows", 8, 4, [](RowTable r) { FadeLayerKeepBase(r, 0); }, 0},
        RangeCase{"Fade32NoWidth", 8, 4, [](RowTable r) { FadeLayer32(r, 0, 4); }, 0},
        RangeCase{"Fade64NoHeight", 8, 4, [](RowTable r) { FadeLayer64(r, 8, 0); }, 0},
        RangeCase{"SubtractNoWidth", 8, 4, [](RowTable r) { SubtractLayerSat(r, 0, 4, 1); }, 0}),
    testing::PrintToStringParamName());

// The remaps run on vectors of up to 64 bytes with a byte-wise tail. Row s of a
// 260-wide layer holds index (x + s) mod 256 at column x; since 260 = 4 mod 64,
// 64 rows put every index at every position of a 64-byte vector (and so of 32-
// and 16-byte ones), and a 65th row leaves one 4-byte word for the tail.
struct LaneCase {
  const char* name;
  void (*operation)(RowTable rows, int rowCount);
  ByteRule rule;
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

// A table for MapLayer that no lane could get right by accident: every index
// to another, in no order a slice of it shares with the next.
constexpr std::array<std::uint8_t, 256> Scrambled = [] {
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i * 167 + 91);
  return table;
}();

class EveryLaneTest : public testing::TestWithParam<LaneCase> {};

TEST_P(EveryLaneTest, EachIndexAtEachVectorPositionFollowsItsTable) {
  const LaneCase& c = GetParam();
  constexpr int width = 260, height = 65;
  TestLayer layer(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) layer.set(x, y, static_cast<std::uint8_t>(x + y));
  c.operation(layer.rows(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int index = (x + y) % 256;
      ASSERT_EQ(layer.at(x, y), c.rule(index)) << "index " << index << " at byte " << y * width + x;
    }
  EXPECT_TRUE(layer.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Remaps, EveryLaneTest,
    testing::Values(LaneCase{"RemapFlag0", [](RowTable r, int h) { RemapLayer(r, h, 0); },
                             [](int v) { return int{DecayToBlackTable[v]}; }},
                    LaneCase{"RemapFlag1", [](RowTable r, int h) { RemapLayer(r, h, 1); },
                             [](int v) { return int{DecayToBaseTable[v]}; }},
                    LaneCase{"Remap16", RemapLayer16, [](int v) { return int{DecayToBlack16Table[v]}; }},
                    LaneCase{"FadeKeepBase", FadeLayerKeepBase,
                             [](int v) { return v < 32 || v % 32 == 0 ? v : v - 1; }},
                    LaneCase{"MapLayer", [](RowTable r, int h) { MapLayer(r, h, Scrambled.data()); },
                             [](int v) { return int{Scrambled[v]}; }}),
    testing::PrintToStringParamName());

// The kernels on runs of every length up to three 64-byte vectors and more,
// each run between inaccessible pages (it ends at one, or starts at one): the
// whole-layer forms on one row of n pixels.
struct RunCase {
  const char* name;
  void (*operation)(const Layer& layer);
  const std::array<std::uint8_t, 256>& table;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class EveryRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(EveryRunTest, EachLengthFollowsItsTableTouchingNothingElse) {
  const RunCase& c = GetParam();
  for (int n = 1; n <= 200; ++n)
    for (const FencedBlock::Touching edge : {FencedBlock::Touching::End, FencedBlock::Touching::Start}) {
      FencedBlock block(static_cast<std::size_t>(n), edge);
      std::vector<std::uint8_t> expected;
      for (int i = 0; i < n; ++i) {
        block.data()[i] = static_cast<std::uint8_t>(7 * i + n);
        expected.push_back(c.table[block.data()[i]]);
      }
      std::uint8_t* rows[] = {block.data(), block.data() + n};
      c.operation(Layer(rows, n, 1));
      ASSERT_TRUE(std::equal(block.begin(), block.end(), expected.begin())) << "a run of " << n << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Remaps, EveryRunTest,
    testing::Values(RunCase{"RemapFlag0", [](const Layer& l) { RemapLayer(l, 0); }, DecayToBlackTable},
                    RunCase{"RemapFlag1", [](const Layer& l) { RemapLayer(l, 1); }, DecayToBaseTable},
                    RunCase{"Remap16", [](const Layer& l) { RemapLayer16(l); }, DecayToBlack16Table},
                    RunCase{"MapLayer", [](const Layer& l) { MapLayer(l, Scrambled.data()); }, Scrambled}),
    testing::PrintToStringParamName());

}  // namespace
