// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skelvane;

namespace {

using Marker = void (*)(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
using FilledMarker = void (*)(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour,
                              std::int32_t inside);

// One row of the table. The test calls marker when it is non-null and filled otherwise, so a case
// gives one pointer and leaves the other null.
struct MarkerCase {
  const char* name;
  Marker marker;        // or, for the filled rings,
  FilledMarker filled;  // this one
  // Ring3 has -2, -2, so with the anchor at (12, 11) its box covers x 10 to 12 and y 9 to 11, and
  // the anchor is the box's upper-right pixel.
  int left, bottom;     // the box's lower-left pixel, from the anchor
  // The grid must be square: the test takes the number of strings as both the height and the width
  // of the box.
  std::vector<std::string> grid;  // top row first: X colour, o inside colour, . untouched
};

// PrintToStringParamName builds the test's name from this output, so a case name must be unique in
// its suite and hold just letters, digits and underscores.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

// Differs from 0xA3 and 0x3E, the low bytes of the two colours below, so an untouched pixel can't
// pass for a drawn one.
constexpr std::uint8_t Background = 0x5A;
// Only the low byte of a colour counts.
constexpr std::int32_t Colour = 0x1A3;
// Reaches the layer as 0x3E.
constexpr std::int32_t Inside = 0x23E;

class MarkerTest : public testing::TestWithParam<MarkerCase> {};

// Compares the whole layer with the grid, so a pixel set outside the box fails as surely as one
// missing inside it.
TEST_P(MarkerTest, DrawsItsGridAndNothingElse) {
  const MarkerCase& c = GetParam();
  // x and y differ, so a marker that exchanged them would miss its box. The largest box, Ring9's,
  // covers x 8 to 16 and y 7 to 15 and stays well inside the 24 by 24 layer.
  const int ax = 12, ay = 11;
  TestLayer layer(24, 24, Background);
  if (c.marker)
    c.marker(layer.rows(), ax, ay, Colour);
  else
    c.filled(layer.rows(), ax, ay, Colour, Inside);

  const int size = static_cast<int>(c.grid.size());
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      // Position within the box, counted from its lower-left pixel; negative to the left of it or
      // below it.
      const int dx = x - (ax + c.left), dy = y - (ay + c.bottom);
      const bool inBox = dx >= 0 && dx < size && dy >= 0 && dy < size;
      // The strings run from the top down while y grows upward, so dy 0 reads the last string,
      // grid[2] for a grid of three. inBox is tested first and keeps both indices in range.
      const char mark = inBox ? c.grid[size - 1 - dy][dx] : '.';
      const std::uint8_t expected = mark == 'X' ? 0xA3 : mark == 'o' ? 0x3E : Background;
      ASSERT_EQ(layer.at(x, y), expected) << "pixel " << x << "," << y;
    }
  // The loop reads pixels of the layer alone; the guards are a separate check.
  EXPECT_TRUE(layer.guardsIntact());
}

// The offsets record where each anchor sits. Ring5, Ring7, Ring9, Plus and Dot3 are centred on it,
// Ring3's centre is one pixel left of it and one below, and the blocks have it as their lower-left
// pixel. A filled ring has the same offsets and outline as the plain ring of its size.
INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerTest,
    testing::Values(
        MarkerCase{"Ring3", DrawRing3, nullptr, -2, -2, {".X.", "X.X", ".X."}},
        MarkerCase{"Ring4", DrawRing4, nullptr, -1, -1, {".XX.", "X..X", "X..X", ".XX."}},
        MarkerCase{"Ring5", DrawRing5, nullptr, -2, -2, {".XXX.", "X...X", "X...X", "X...X", ".XXX."}},
        MarkerCase{"Ring7",
                   DrawRing7,
                   nullptr,
                   -3,
                   -3,
                   {"..XXX..", ".X...X.", "X.....X", "X.....X", "X.....X", ".X...X.", "..XXX.."}},
        MarkerCase{"Ring9",
                   DrawRing9,
                   nullptr,
                   -4,
                   -4,
                   {"..XXXXX..", ".X.....X.", "X.......X", "X.......X", "X.......X", "X.......X", "X.......X",
                    ".X.....X.", "..XXXXX.."}},
        MarkerCase{"FilledRing3", nullptr, DrawFilledRing3, -2, -2, {".X.", "XoX", ".X."}},
        MarkerCase{"FilledRing4", nullptr, DrawFilledRing4, -1, -1, {".XX.", "XooX", "XooX", ".XX."}},
        MarkerCase{"FilledRing5", nullptr, DrawFilledRing5, -2, -2, {".XXX.", "XoooX", "XoooX", "XoooX", ".XXX."}},
        MarkerCase{"FilledRing7",
                   nullptr,
                   DrawFilledRing7,
                   -3,
                   -3,
                   {"..XXX..", ".XoooX.", "XoooooX", "XoooooX", "XoooooX", ".XoooX.", "..XXX.."}},
        MarkerCase{"Plus", DrawPlus, nullptr, -1, -1, {".X.", "XXX", ".X."}},
        MarkerCase{"Dot3", DrawDot3, nullptr, -1, -1, {"XXX", "XXX", "XXX"}},
        MarkerCase{"Block2", DrawBlock2, nullptr, 0, 0, {"XX", "XX"}},
        MarkerCase{"Block4", DrawBlock4, nullptr, 0, 0, {"XXXX", "XXXX", "XXXX", "XXXX"}},
        MarkerCase{"RoundBlock4", DrawRoundBlock4, nullptr, 0, 0, {".XX.", "XXXX", "XXXX", ".XX."}},
        MarkerCase{"RoundBlock5", DrawRoundBlock5, nullptr, 0, 0, {".XXX.", "XXXXX", "XXXXX", "XXXXX", ".XXX."}},
        MarkerCase{"Block6",
                   DrawBlock6,
                   nullptr,
                   0,
                   0,
                   {"XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"}},
        MarkerCase{"RoundBlock6",
                   DrawRoundBlock6,
                   nullptr,
                   0,
                   0,
                   {"..XX..", ".XXXX.", "XXXXXX", "XXXXXX", ".XXXX.", "..XX.."}}),
    testing::PrintToStringParamName());

// States the expected pixels as absolute coordinates, without the box arithmetic of the grid test.
TEST(Markers, AnchorsAtKnownPoints) {
  struct AnchorCase {
    const char* name;
    // A plain function pointer: the lambdas capture nothing, so anchor and colour are written out
    // in each of them.
    void (*draw)(RowTable rows);
    PixelSet expected;
  };
  // The last two cases touch the layer's corners: a 2 by 2 block at (398, 398) ends exactly at
  // pixel (399, 399) of the 400 by 400 layer.
  const AnchorCase cases[] = {
      {"Dot3", [](RowTable r) { DrawDot3(r, 200, 350, 3); },
       {{199, 349}, {200, 349}, {201, 349}, {199, 350}, {200, 350}, {201, 350}, {199, 351}, {200, 351}, {201, 351}}},
      {"Ring3", [](RowTable r) { DrawRing3(r, 10, 10, 3); }, {{9, 8}, {8, 9}, {10, 9}, {9, 10}}},
      {"FilledRing3", [](RowTable r) { DrawFilledRing3(r, 10, 10, 3, 3); }, {{9, 8}, {8, 9}, {9, 9}, {10, 9}, {9, 10}}},
      {"Ring4",
       [](RowTable r) { DrawRing4(r, 10, 10, 3); },
       {{10, 9}, {11, 9}, {9, 10}, {12, 10}, {9, 11}, {12, 11}, {10, 12}, {11, 12}}},
      {"Block4AtOrigin",
       [](RowTable r) { DrawBlock4(r, 0, 0, 3); },
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
        {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}},
      {"Block2AtTopRight", [](RowTable r) { DrawBlock2(r, 398, 398, 3); }, {{398, 398}, {399, 398}, {398, 399}, {399, 399}}},
  };
  for (const AnchorCase& c : cases) {
    TestLayer layer(400, 400);
    c.draw(layer.rows());
    // pixelsOf finds the pixels that hold 3, changedFrom those that differ from a fresh layer. A
    // pixel drawn in a wrong colour would show up in the second set but not in the first.
    EXPECT_EQ(layer.pixelsOf(3), c.expected) << c.name;
    EXPECT_EQ(layer.changedFrom(TestLayer(400, 400)), c.expected) << c.name;
    EXPECT_TRUE(layer.guardsIntact()) << c.name;
  }
}

// The two anchors name the same box: the ring's lower-left pixel is two left of and two below (7,
// 6), which is (5, 4), the block's own anchor.
TEST(Markers, FilledRing5InOneColourIsRoundBlock5) {
  TestLayer ring(16, 16, Background);
  TestLayer block(16, 16, Background);
  DrawFilledRing5(ring.rows(), 7, 6, 0xC1, 0xC1);
  DrawRoundBlock5(block.rows(), 5, 4, 0xC1);
  EXPECT_TRUE(ring == block);
  // 5 by 5 pixels less the four corners.
  EXPECT_EQ(ring.pixelsOf(0xC1).size(), 21u);
}

}  // namespace
