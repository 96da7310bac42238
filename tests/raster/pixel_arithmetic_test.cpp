// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <vector>

using namespace skelvane;

namespace {

constexpr std::uint8_t Background = 0x33;

using PixelValues = std::map<Pixel, std::uint8_t>;

// A layer filled with `fill`, then the given pixels set.
TestLayer LayerWith(int width, int height, std::uint8_t fill, const PixelValues& values) {
  TestLayer layer(width, height, fill);
  // A pixel is an x, y pair; as the key of a map it can have just one value.
  for (const auto& [pixel, value] : values) layer.set(pixel.first, pixel.second, value);
  return layer;
}

// Entry i holds 255 - i, so MapPixel turns 10 into 245. The table has static storage, which lets
// the captureless lambdas below use it.
constexpr std::array<std::uint8_t, 256> Reversed = [] {
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(255 - i);
  return table;
}();

struct SinglePixelCase {
  const char* name;
  // Any further argument, such as an amount or a limit, is fixed inside the lambda.
  void (*apply)(RowTable rows, std::int32_t x, std::int32_t y);
  std::uint8_t before, after;
};

void PrintTo(const SinglePixelCase& c, std::ostream* os) { *os << c.name; }

class SinglePixelTest : public testing::TestWithParam<SinglePixelCase> {};

// Builds the layer twice, with the pixel's value before and after, and expects the first to become
// the second. This works for cases that leave the value alone too, such as IncAtTop, where a set
// of changed pixels would be empty.
TEST_P(SinglePixelTest, ChangesOnlyItsPixel) {
  const SinglePixelCase& c = GetParam();
  TestLayer layer = LayerWith(4, 4, Background, {{{1, 2}, c.before}});
  c.apply(layer.rows(), 1, 2);
  EXPECT_EQ(layer.changedFrom(LayerWith(4, 4, Background, {{{1, 2}, c.after}})), PixelSet{});
  EXPECT_TRUE(layer.guardsIntact());
}

// The call is pasted into a lambda with parameters rows, x and y, so it has to use exactly these
// names. Its commas sit inside its own parentheses and don't split the macro argument.
#define OP(call) [](RowTable rows, std::int32_t x, std::int32_t y) { call; }

// The cases lie on both sides of each limit: adding 100 takes 154 to 254, 155 to exactly 255, and
// 200 to 300, which is held at 255. 0x164 and 0x1064 both have the low byte 100, so they act like
// 100.
INSTANTIATE_TEST_SUITE_P(
    SaturationEdges, SinglePixelTest,
    testing::Values(SinglePixelCase{"IncBelowTop", OP(IncPixelSat(rows, x, y)), 254, 255},
                    SinglePixelCase{"IncAtTop", OP(IncPixelSat(rows, x, y)), 255, 255},
                    SinglePixelCase{"DecAboveZero", OP(DecPixelSat(rows, x, y)), 1, 0},
                    SinglePixelCase{"DecAtZero", OP(DecPixelSat(rows, x, y)), 0, 0},
                    SinglePixelCase{"AddFarOver", OP(AddPixelSat(rows, x, y, 100)), 200, 255},
                    SinglePixelCase{"AddExactlyToTop", OP(AddPixelSat(rows, x, y, 100)), 155, 255},
                    SinglePixelCase{"AddJustBelowTop", OP(AddPixelSat(rows, x, y, 100)), 154, 254},
                    SinglePixelCase{"AddLowByteOnly", OP(AddPixelSat(rows, x, y, 0x164)), 154, 254},
                    SinglePixelCase{"SubInRange", OP(SubPixelSat(rows, x, y, 100)), 127, 27},
                    SinglePixelCase{"SubBelowZero", OP(SubPixelSat(rows, x, y, 100)), 50, 0},
                    SinglePixelCase{"SubLowByteOnly", OP(SubPixelSat(rows, x, y, 0x1064)), 127, 27}),
    testing::PrintToStringParamName());

// Xor uses the low byte 0x5A: 0xFF becomes 0xA5. Negation is modulo 256, so 200 gives 56, while
// 128 and 0 map to themselves. Halving stops at the floor: 50 would give 25 and is set to 40.
// Doubling stops at the ceiling, and has to compare before the result is cut to a byte: 128
// doubles to 256, which would wrap to 0 instead of giving 150.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SinglePixelTest,
    testing::Values(SinglePixelCase{"Xor", OP(XorPixel(rows, x, y, 0x15A)), 0xFF, 0xA5},
                    SinglePixelCase{"NegateOne", OP(NegatePixel(rows, x, y)), 1, 255},
                    SinglePixelCase{"Negate200", OP(NegatePixel(rows, x, y)), 200, 56},
                    SinglePixelCase{"NegateHalfStays", OP(NegatePixel(rows, x, y)), 128, 128},
                    SinglePixelCase{"NegateZeroStays", OP(NegatePixel(rows, x, y)), 0, 0},
                    SinglePixelCase{"Map", OP(MapPixel(rows, x, y, Reversed.data())), 10, 245},
                    SinglePixelCase{"HalveAboveFloor", OP(HalvePixelFloor(rows, x, y, 40)), 100, 50},
                    SinglePixelCase{"HalveToFloor", OP(HalvePixelFloor(rows, x, y, 40)), 50, 40},
                    SinglePixelCase{"HalveTop", OP(HalvePixelFloor(rows, x, y, 40)), 255, 127},
                    SinglePixelCase{"DoubleBelowCeiling", OP(DoublePixelCeil(rows, x, y, 150)), 50, 100},
                    SinglePixelCase{"DoubleToCeiling", OP(DoublePixelCeil(rows, x, y, 150)), 100, 150},
                    SinglePixelCase{"DoublePastByte", OP(DoublePixelCeil(rows, x, y, 150)), 128, 150},
                    SinglePixelCase{"DoubleZero", OP(DoublePixelCeil(rows, x, y, 150)), 0, 0}),
    testing::PrintToStringParamName());

#undef OP

TEST(GetPixel, ReadsHighValuesUnsignedAndChangesNothing) {
  TestLayer layer = LayerWith(4, 4, Background, {{{3, 1}, 200}});
  const TestLayer before(layer);
  // Read as a signed byte, 200 would come back as -56.
  EXPECT_EQ(GetPixel(layer.rows(), 3, 1), 200);
  EXPECT_TRUE(layer == before);
}

// The marks around an anchor at (8, 8) on a 16 by 16 layer.
constexpr int AnchorX = 8, AnchorY = 8;

// Five pixels: the centre and its four direct neighbours.
PixelValues Plus(int cx, int cy, std::uint8_t centre, std::uint8_t arm) {
  return {{{cx, cy}, centre}, {{cx - 1, cy}, arm}, {{cx + 1, cy}, arm}, {{cx, cy - 1}, arm}, {{cx, cy + 1}, arm}};
}

// A plus for the centre and the sides, to which the loops add the four diagonal neighbours.
PixelValues Square3(int cx, int cy, std::uint8_t centre, std::uint8_t side, std::uint8_t corner) {
  PixelValues values = Plus(cx, cy, centre, side);
  for (int dy : {-1, 1})
    for (int dx : {-1, 1}) values[{cx + dx, cy + dy}] = corner;
  return values;
}

// (x, y) is the lower-left pixel of the 2 by 2 block.
PixelValues Block2(int x, int y, std::uint8_t value) {
  return {{{x, y}, value}, {{x + 1, y}, value}, {{x, y + 1}, value}, {{x + 1, y + 1}, value}};
}

// One call at the fixed anchor on an evenly filled layer.
struct MarkCase {
  const char* name;
  void (*mark)(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);
  std::uint8_t fill;
  std::int32_t amount;
  // Final values, not the amounts added.
  PixelValues expected;  // every other pixel keeps the fill
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, ChangesExactlyItsPixels) {
  const MarkCase& c = GetParam();
  TestLayer layer(16, 16, c.fill);
  c.mark(layer.rows(), AnchorX, AnchorY, c.amount);
  // The expected layer starts from the same fill, so a pixel absent from the map must still have
  // it.
  EXPECT_EQ(layer.changedFrom(LayerWith(16, 16, c.fill, c.expected)), PixelSet{});
  EXPECT_TRUE(layer.guardsIntact());
}

// Glow3 adds the amount at the centre, half of it at the sides and a quarter at the corners,
// rounded down: 255 gives 255, 127 and 63. On a fill of 200 with amount 100 that makes 255, 250
// and 225. GlowPlus sets its centre to the amount, even if that darkens it, and lifts an arm to
// the amount less 18 where the arm is darker: 100 gives 82, which replaces 50 but leaves 90.
INSTANTIATE_TEST_SUITE_P(
    Marks, MarkTest,
    testing::Values(MarkCase{"Block2OnZeros", AddBlock2Sat, 0, 0x164, Block2(8, 8, 100)},
                    MarkCase{"Block2Saturates", AddBlock2Sat, 200, 100, Block2(8, 8, 255)},
                    MarkCase{"PlusOnZeros", AddPlusSat, 0, 100, Plus(8, 8, 100, 100)},
                    MarkCase{"PlusSaturates", AddPlusSat, 200, 100, Plus(8, 8, 255, 255)},
                    // Centred one pixel right of the anchor; (7, 8) is outside.
                    MarkCase{"Glow3OnZeros", AddGlow3, 0, 100, Square3(9, 8, 100, 50, 25)},
                    MarkCase{"Glow3Saturates", AddGlow3, 200, 100, Square3(9, 8, 255, 250, 225)},
                    MarkCase{"Glow3FullAmount", AddGlow3, 0, 255, Square3(9, 8, 255, 127, 63)},
                    MarkCase{"GlowPlusRaisesArms", DrawGlowPlus, 50, 100, Plus(9, 8, 100, 82)},
                    MarkCase{"GlowPlusKeepsBrighterArms", DrawGlowPlus, 90, 100, {{{9, 8}, 100}}},
                    MarkCase{"GlowPlusDarkensCentre", DrawGlowPlus, 200, 100, {{{9, 8}, 100}}},
                    // 10 - 18 wraps to 248.
                    MarkCase{"GlowPlusArmWraps", DrawGlowPlus, 50, 10, Plus(9, 8, 10, 248)}),
    testing::PrintToStringParamName());

// One vertical bar, drawn from y1 to y2 on an even fill.
struct VBarCase {
  const char* name;
  int y1, y2;
  std::uint8_t fill;
  // Both rows are included. They are given apart from y1 and y2 because reversed ends don't cover
  // the rows between them.
  int lowRow, highRow;  // rows expected to change
  std::uint8_t after;
};

void PrintTo(const VBarCase& c, std::ostream* os) { *os << c.name; }

class VBarTest : public testing::TestWithParam<VBarCase> {};

// The x passed is 4, the leftmost of the four columns, so columns 4 to 7 change. The amount 0x164
// counts as 100.
TEST_P(VBarTest, AddsToFourPixelsOfEachRow) {
  const VBarCase& c = GetParam();
  TestLayer layer(12, 10, c.fill);
  AddVBar4Sat(layer.rows(), 4, c.y1, c.y2, 0x164);
  PixelValues expected;
  for (int y = c.lowRow; y <= c.highRow; ++y)
    for (int x = 4; x <= 7; ++x) expected[{x, y}] = c.after;
  EXPECT_EQ(layer.changedFrom(LayerWith(12, 10, c.fill, expected)), PixelSet{});
  EXPECT_TRUE(layer.guardsIntact());
}

// With y1 6 above y2 3 the bar isn't turned round: row 3 changes and rows 4 to 6 don't. Saturates
// runs over all ten rows, from the bottom edge to the top one, and holds 200 + 100 at 255.
INSTANTIATE_TEST_SUITE_P(VBars, VBarTest,
                         testing::Values(VBarCase{"Upward", 3, 6, 0, 3, 6, 100},
                                         VBarCase{"SingleRow", 5, 5, 0, 5, 5, 100},
                                         VBarCase{"EndsReversedChangeOnlyRowY2", 6, 3, 0, 3, 3, 100},
                                         VBarCase{"Saturates", 0, 9, 200, 0, 9, 255}),
                         testing::PrintToStringParamName());

// Source {0, 8, 1, 0} from offset 3 on an 8-wide layer: element 3 selects byte
// 6, element 2 byte 6 as well, element 1 byte 12 (one row up), element 0 byte 3.
constexpr std::uint16_t ScatterSource[] = {0, 8, 1, 0};
// Element i selects byte offset + i + source[i]. Element 1 gives 3 + 1 + 8 = 12; elements 2 and 3
// give 3 + 2 + 1 and 3 + 3 + 0, both 6.
constexpr std::int32_t ScatterOffset = 3;

struct ScatterCase {
  const char* name;
  void (*scatter)(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                  std::int32_t amount);
  std::uint8_t fill;
  // Expected values of the three selected bytes. Byte 6 is selected twice, so the operation
  // applies to it twice.
  std::uint8_t byte3, byte6, byte12;
};

void PrintTo(const ScatterCase& c, std::ostream* os) { *os << c.name; }

// Inc and Dec in the shape of Add and Sub, so that one table holds all four.
void IncWithoutAmount(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                      std::int32_t) {
  ScatterIncSat(rows, source, offset, count);
}

// The unnamed last parameter takes the table's amount and drops it.
void DecWithoutAmount(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                      std::int32_t) {
  ScatterDecSat(rows, source, offset, count);
}

class ScatterTest : public testing::TestWithParam<ScatterCase> {};

TEST_P(ScatterTest, OperatesOnTheSelectedBytes) {
  const ScatterCase& c = GetParam();
  TestLayer layer(8, 4, c.fill);
  c.scatter(layer.rows(), ScatterSource, ScatterOffset, 4, 0x164);
  // On rows 8 bytes wide, byte 12 is x 4 of row 1.
  const PixelValues expected{{{3, 0}, c.byte3}, {{6, 0}, c.byte6}, {{4, 1}, c.byte12}};
  EXPECT_EQ(layer.changedFrom(LayerWith(8, 4, c.fill, expected)), PixelSet{});
  EXPECT_TRUE(layer.guardsIntact());
}

// Saturation applies at each visit, not to a sum: AddSaturates takes byte 6 from 100 to 200 and
// then holds it at 255, while SubSaturates takes it from 150 to 50 and then to 0. Bytes 3 and 12
// are visited once and show the single step.
INSTANTIATE_TEST_SUITE_P(
    Scatters, ScatterTest,
    testing::Values(ScatterCase{"IncTwiceOnSharedByte", IncWithoutAmount, 0, 1, 2, 1},
                    ScatterCase{"IncSaturates", IncWithoutAmount, 254, 255, 255, 255},
                    ScatterCase{"DecSaturates", DecWithoutAmount, 1, 0, 0, 0},
                    ScatterCase{"AddLowByte", ScatterAddSat, 20, 120, 220, 120},
                    ScatterCase{"AddSaturates", ScatterAddSat, 100, 200, 255, 200},
                    ScatterCase{"SubSaturates", ScatterSubSat, 150, 50, 0, 50}),
    testing::PrintToStringParamName());

TEST(ScatterIncSat, ZeroCountTouchesNothing) {
  TestLayer layer(8, 4, Background);
  const TestLayer before(layer);
  // The source and offset are valid, so the zero count alone has to stop the call before it reads
  // an element.
  ScatterIncSat(layer.rows(), ScatterSource, ScatterOffset, 0);
  EXPECT_TRUE(layer == before);
}

}  // namespace
