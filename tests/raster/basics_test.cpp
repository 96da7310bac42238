// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

using namespace skelvane;

namespace {

// Both ends are included, and x0 must not exceed x1: a reversed pair gives an empty set. The
// reversed line cases therefore state their expected run in ascending order.
PixelSet Row(int y, int x0, int x1) {
  PixelSet s;
  for (int x = x0; x <= x1; ++x) s.insert({x, y});
  return s;
}

PixelSet Column(int x, int y0, int y1) {
  PixelSet s;
  for (int y = y0; y <= y1; ++y) s.insert({x, y});
  return s;
}

struct LineCase {
  const char* name;
  // Chooses which routine the case calls, and with it how a, b and c are read.
  bool vertical;
  int a, b, c;  // DrawHLine: x1, y, x2; DrawVLine: x, y1, y2
  PixelSet expected;
};

// PrintToStringParamName builds the test's name from this output, so each name must be unique and
// hold only letters, digits and underscores.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, SetsExactlyItsRun) {
  const LineCase& c = GetParam();
  TestLayer layer(400, 400, 7);
  // Copied before drawing, so that changedFrom can find stray writes anywhere on the layer,
  // whatever value they left. The background 7 differs from the drawn 2, so pixelsOf(2) finds only
  // what the line set.
  const TestLayer before(layer);
  if (c.vertical)
    DrawVLine(layer.rows(), c.a, c.b, c.c, 0x102);
  else
    DrawHLine(layer.rows(), c.a, c.b, c.c, 0x102);
  EXPECT_EQ(layer.changedFrom(before), c.expected);
  EXPECT_EQ(layer.pixelsOf(2), c.expected);  // only the low 8 bits of the colour count
  EXPECT_TRUE(layer.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    testing::Values(LineCase{"HorizontalAxis", false, 50, 200, 170, Row(200, 50, 170)},
                    LineCase{"HorizontalReversed", false, 170, 200, 50, Row(200, 50, 170)},
                    LineCase{"HorizontalSinglePixel", false, 9, 3, 9, Row(3, 9, 9)},
                    LineCase{"HorizontalWholeTopRow", false, 399, 399, 0, Row(399, 0, 399)},
                    LineCase{"VerticalAxis", true, 200, 350, 230, Column(200, 230, 350)},
                    LineCase{"VerticalForward", true, 200, 230, 350, Column(200, 230, 350)},
                    LineCase{"VerticalSinglePixel", true, 4, 11, 11, Column(4, 11, 11)},
                    LineCase{"VerticalWholeRightColumn", true, 399, 0, 399, Column(399, 0, 399)}),
    testing::PrintToStringParamName());

TEST(PutPixel, CornersAreFirstAndLastByteOfTheBlock) {
  TestLayer layer(8, 4);
  PutPixel(layer.rows(), 0, 0, 0x111);
  PutPixel(layer.rows(), 7, 3, 0x22);
  // The layer is 8 pixels wide, so (7, 3) lies at byte 3 * 8 + 7 = 31, the last of 32. Of 0x111
  // only 0x11 is stored.
  EXPECT_EQ(layer.byte(0), 0x11);
  EXPECT_EQ(layer.byte(31), 0x22);
  EXPECT_EQ(layer.changedFrom(TestLayer(8, 4)), (PixelSet{{0, 0}, {7, 3}}));
  EXPECT_TRUE(layer.guardsIntact());
}

struct FillCase {
  const char* name;
  int layerWidth, layerHeight, width, height;
  // width * height rounded down to a multiple of 4: 5 * 3 = 15 gives 12, and 3 * 1 = 3 gives 0.
  int bytesSet;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsWholeWordsFromTheBlockStart) {
  const FillCase& c = GetParam();
  TestLayer layer(c.layerWidth, c.layerHeight, 9);
  FillLayer(layer.rows(), c.width, c.height, 0x1BF);
  TestLayer cleared(c.layerWidth, c.layerHeight, 9);
  ClearLayer(cleared.rows(), c.width, c.height);
  const int total = c.layerWidth * c.layerHeight;
  for (int i = 0; i < total; ++i) {
    // The filled part is a run of bytes from the block's start, not a rectangle: 5 by 3 on a layer
    // 8 wide covers row 0 and the first four pixels of row 1.
    const bool inside = i < c.bytesSet;
    ASSERT_EQ(layer.byte(i), inside ? 0xBF : 9) << "byte " << i;
    ASSERT_EQ(cleared.byte(i), inside ? 0 : 9) << "byte " << i;
  }
  EXPECT_TRUE(layer.guardsIntact());
  EXPECT_TRUE(cleared.guardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest,
                         testing::Values(FillCase{"WholeLayer", 400, 400, 400, 400, 160000},
                                         // 15 is not a multiple of 4: the last three bytes stay.
                                         FillCase{"PartialLastWord", 8, 4, 5, 3, 12},
                                         FillCase{"LessThanOneWord", 8, 4, 3, 1, 0},
                                         FillCase{"TallNarrowLayer", 48, 256, 48, 256, 48 * 256}),
                         testing::PrintToStringParamName());

}  // namespace
