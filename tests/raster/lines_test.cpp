// SPDX-License-Identifier: MIT
#include "line_references.h"
#include "test_layer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

using namespace skelvane;

namespace {

constexpr std::uint8_t Background = 0xEE;
constexpr std::uint8_t Ink = 0x42;

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  PixelSet drawn;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Draws the line on a fresh 8x6 layer and returns the pixels it changed, after
// checking they hold the colour's low byte and the guards are intact.
PixelSet Drawn(int x0, int y0, int x1, int y1) {
  TestLayer layer(8, 6, Background);
  const TestLayer before(layer);
  DrawLine(layer.rows(), x0, y0, x1, y1, 0x300 | Ink);
  EXPECT_TRUE(layer.guardsIntact());
  EXPECT_EQ(layer.pixelsOf(Ink), layer.changedFrom(before));
  return layer.changedFrom(before);
}

class DrawLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTest, DrawsTheNearestPixelsWhicheverEndComesFirst) {
  const LineCase& c = GetParam();
  EXPECT_EQ(Drawn(c.x0, c.y0, c.x1, c.y1), c.drawn);
  EXPECT_EQ(Drawn(c.x1, c.y1, c.x0, c.y0), c.drawn);
  EXPECT_EQ(DrawLinePixels({c.x0, c.y0, c.x1, c.y1}, 8, 6), c.drawn) << "the reference disagrees";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineTest,
    testing::Values(
        LineCase{"SinglePixel", 3, 2, 3, 2, {{3, 2}}},
        LineCase{"Horizontal", 1, 2, 6, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        LineCase{"Vertical", 4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}},
        LineCase{"DiagonalUp", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"DiagonalDown", 1, 4, 4, 1, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        // y = 0.4 x: 0, 0.4, 0.8, 1.2, 1.6, 2.
        LineCase{"Shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        // y = 0.8 x: one short of the diagonal, each row but one taken once.
        LineCase{"NearlyDiagonal", 0, 0, 5, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}}},
        // x = 1 + 0.4 y: one pixel per row.
        LineCase{"Steep", 1, 0, 3, 5, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}}},
        // y = 0.25 x meets 0.5 at x = 2 and rounds it up.
        LineCase{"TieRising", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        // y = 1 - 0.25 x meets 0.5 at x = 2 and rounds it up as well: not toward the end it came from.
        LineCase{"TieFalling", 0, 1, 4, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        LineCase{"TiesEveryOtherColumn", 0, 0, 6, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
        LineCase{"TiesEveryOtherColumnFalling", 0, 3, 6, 0, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 0}}},
        // x = 0.5 y: the tie at row 1 takes the larger column.
        LineCase{"TieSteepRight", 0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        // x = 1 - 0.5 y: the tie at row 1 takes the larger column again.
        LineCase{"TieSteepLeft", 1, 0, 0, 2, {{1, 0}, {1, 1}, {0, 2}}},
        LineCase{"WholeLayerCorners", 0, 5, 7, 0, {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 1}, {7, 0}}}),
    testing::PrintToStringParamName());

// Random lines across a 40x30 layer: the same pixels from either end, and the
// reference's pixels.
TEST(DrawLine, RandomLinesMatchTheReferenceFromEitherEnd) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> column(0, 39), row(0, 29);
  for (int trial = 0; trial < 2000; ++trial) {
    const int x0 = column(random), y0 = row(random), x1 = column(random), y1 = row(random);
    TestLayer forward(40, 30, Background);
    TestLayer backward(forward);
    DrawLine(forward.rows(), x0, y0, x1, y1, Ink);
    DrawLine(backward.rows(), x1, y1, x0, y0, Ink);
    ASSERT_EQ(forward.pixelsOf(Ink), DrawLinePixels({x0, y0, x1, y1}, 40, 30))
        << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
    ASSERT_TRUE(backward == forward) << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ") drawn backward";
  }
}

}  // namespace
