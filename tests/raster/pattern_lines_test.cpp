// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace skelvane;

namespace {

constexpr std::uint8_t Background = 0xEE;
// The tests compare with this byte but mostly pass 0x100 | Ink, so a drawing function that let the
// high bits matter would fail.
constexpr std::uint8_t Ink = 0x42;

// Both ends of a run are included: {0, 7} and {16, 19} give 8 + 4 = 12 pixels.
PixelSet RowRuns(int y, std::initializer_list<std::pair<int, int>> runs) {
  PixelSet s;
  for (auto [x0, x1] : runs)
    for (int x = x0; x <= x1; ++x) s.insert({x, y});
  return s;
}

// One call, with the pixels it draws and the pattern word it leaves behind.
struct PatternLineCase {
  const char* name;
  bool vertical;
  int a, b, c;  // DrawPatternHLine: x1, y, x2; DrawPatternVLine: x, y1, y2
  // Bit 0 belongs to the line's lowest x or y, and the word turns right by one bit per pixel,
  // drawn or not.
  std::uint16_t patternBefore, patternAfter;
  PixelSet drawn;
};

void PrintTo(const PatternLineCase& c, std::ostream* os) { *os << c.name; }

class PatternLineTest : public testing::TestWithParam<PatternLineCase> {};

// The pattern is passed by pointer and checked afterwards, since a caller carries it on to the
// next piece of a line.
TEST_P(PatternLineTest, DrawsWherePatternBitsAreSetAndLeavesWordRotated) {
  const PatternLineCase& c = GetParam();
  TestLayer layer(24, 16, Background);
  const TestLayer before(layer);
  std::uint16_t pattern = c.patternBefore;
  if (c.vertical)
    DrawPatternVLine(layer.rows(), c.a, c.b, c.c, 0x100 | Ink, &pattern);
  else
    DrawPatternHLine(layer.rows(), c.a, c.b, c.c, 0x100 | Ink, &pattern);
  // The first check finds pixels touched by mistake, the second makes sure that the touched ones
  // hold Ink.
  EXPECT_EQ(layer.changedFrom(before), c.drawn);
  EXPECT_EQ(layer.pixelsOf(Ink), c.drawn);
  EXPECT_EQ(pattern, c.patternAfter);
  EXPECT_TRUE(layer.guardsIntact());
}

// HalfOnLeftToRight covers 20 pixels: bits 0 to 7 draw x 0 to 7, bits 8 to 15 skip x 8 to 15, and
// the word then repeats for x 16 to 19. Twenty turns equal four, so 0x00FF becomes 0xF00F.
// VerticalFromBottomEnd covers 9 pixels and still gives bit 0 to y 2, the lower end, although y 10
// is passed first; nine turns carry bit 0 to bit 7, 0x0080.
INSTANTIATE_TEST_SUITE_P(
    PatternLines, PatternLineTest,
    testing::Values(
        PatternLineCase{"HalfOnLeftToRight", false, 0, 3, 19, 0x00FF, 0xF00F, RowRuns(3, {{0, 7}, {16, 19}})},
        PatternLineCase{"HalfOnRightToLeftStillFromLeft", false, 19, 3, 0, 0x00FF, 0xF00F,
                        RowRuns(3, {{0, 7}, {16, 19}})},
        PatternLineCase{"AllOnIsPlainLine", false, 2, 7, 21, 0xFFFF, 0xFFFF, RowRuns(7, {{2, 21}})},
        PatternLineCase{"AllOffDrawsNothing", false, 0, 7, 23, 0x0000, 0x0000, {}},
        PatternLineCase{"VerticalFromBottomEnd", true, 5, 10, 2, 0x0001, 0x0080, PixelSet{{5, 2}}},
        PatternLineCase{"VerticalUpward", true, 5, 2, 10, 0x0003, 0x0180, PixelSet{{5, 2}, {5, 3}}}),
    testing::PrintToStringParamName());

// After the first ten pixels the word is 0x3FC0. Its six low zero bits skip x 10 to 15 and the
// ones above them draw x 16 to 19, just as in the undivided line.
TEST(DrawPatternHLine, LineSplitInTwoContinuesThePattern) {
  TestLayer whole(24, 4, Background);
  TestLayer split(whole);
  std::uint16_t wholePattern = 0x00FF;
  std::uint16_t splitPattern = 0x00FF;
  DrawPatternHLine(whole.rows(), 0, 1, 19, Ink, &wholePattern);
  DrawPatternHLine(split.rows(), 0, 1, 9, Ink, &splitPattern);
  DrawPatternHLine(split.rows(), 10, 1, 19, Ink, &splitPattern);
  EXPECT_TRUE(split == whole);
  EXPECT_EQ(splitPattern, wholePattern);
}

struct GradientCase {
  const char* name;
  int x0, x1, c0, c1;
  int leftX;                           // first pixel of the run, the smaller of x0 and x1
  // One level per pixel, both ends included; empty when nothing is to be drawn.
  std::vector<std::uint8_t> expected;  // from leftX to the right
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

class GradientTest : public testing::TestWithParam<GradientCase> {};

// Builds the finished layer by hand and expects no difference from it, so wrong levels and stray
// pixels fail alike. With an empty list the layer must stay as it was.
TEST_P(GradientTest, SetsRoundedLevelsAlongTheRow) {
  const GradientCase& c = GetParam();
  constexpr int Y = 2;
  TestLayer layer(16, 4, Background);
  TestLayer expected(layer);
  for (std::size_t i = 0; i < c.expected.size(); ++i) expected.set(c.leftX + static_cast<int>(i), Y, c.expected[i]);
  DrawGradientHLine(layer.rows(), c.x0, Y, c.x1, c.c0, c.c1);
  EXPECT_EQ(layer.changedFrom(expected), PixelSet{});
  EXPECT_TRUE(layer.guardsIntact());
}

// Rising climbs 10 levels in 4 steps of 2.5: 10, 12.5, 15, 17.5, 20, with halves rounded up to 13
// and 18. In ColourHighBitsIgnored the low bytes of 0x10A and 0x214 are again 10 and 20.
INSTANTIATE_TEST_SUITE_P(
    Gradients, GradientTest,
    testing::Values(GradientCase{"Rising", 0, 4, 10, 20, 0, {10, 13, 15, 18, 20}},
                    GradientCase{"FullRange", 0, 10, 0, 255, 0, {0, 26, 51, 77, 102, 128, 153, 179, 204, 230, 255}},
                    // The ends are exchanged with their colours: the walk starts at x 2.
                    GradientCase{"FallingColoursRightToLeft", 6, 2, 40, 30, 2, {30, 33, 35, 38, 40}},
                    GradientCase{"SameLineGivenTheOtherWay", 2, 6, 30, 40, 2, {30, 33, 35, 38, 40}},
                    // Walking leftward from x 4 rounds from the right end.
                    GradientCase{"FallingColoursLeftToRight", 0, 4, 20, 10, 0, {20, 18, 15, 13, 10}},
                    GradientCase{"EqualColours", 3, 9, 7, 7, 3, {7, 7, 7, 7, 7, 7, 7}},
                    GradientCase{"ColourHighBitsIgnored", 0, 4, 0x10A, 0x214, 0, {10, 13, 15, 18, 20}},
                    GradientCase{"ZeroLengthDrawsNothing", 5, 5, 0, 255, 5, {}}),
    testing::PrintToStringParamName());

TEST(DrawGradientHLine, TruncatedStepEndsBelowTheFinalColour) {
  // The fill is 0xFF and the levels stop at 254, so each drawn pixel differs from the fill and
  // changedFrom can see the complete run.
  TestLayer layer(304, 2, 0xFF);
  const TestLayer before(layer);
  DrawGradientHLine(layer.rows(), 0, 1, 300, 0, 255);  // step 65280 / 300 = 217
  EXPECT_EQ(layer.changedFrom(before), RowRuns(1, {{0, 300}}));
  EXPECT_EQ(layer.at(0, 1), 0);
  // In 256ths of a level, 299 steps of 217 make 64883, or 253.4, and 300 steps make 65100, or
  // 254.3. The fraction lost in the division keeps the last pixel one short of 255.
  EXPECT_EQ(layer.at(299, 1), 253);
  EXPECT_EQ(layer.at(300, 1), 254);
  EXPECT_TRUE(layer.guardsIntact());
}

}  // namespace
