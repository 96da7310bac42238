// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

// Checks the raster layer's circle outlines, xor outlines, filled discs and bordered discs by
// drawing on guarded layers and comparing pixel sets. Radii 1 to 3 are held against hand-written
// sets, 30 and 150 against pixel counts, and 2 to 200 against pictures painted point by point from
// the circle and span tables. In the last group the routine and the table painter work on separate
// layers of equal size and background, so any difference is a pixel that one set and the other did
// not. The colours carry bits above the low 8, which must not show in the result.
constexpr std::uint8_t Background = 7;
constexpr std::int32_t Ink = 0x1C2;   // draws 0xC2: only the low 8 bits count
constexpr std::int32_t Fill = 0x233;  // draws 0x33
// Exclusive-or with this turns the background into 0xC2; the high bits must not count.
constexpr std::int32_t XorInk = 0x300 | (0xC2 ^ Background);

PixelSet Shifted(const PixelSet& offsets, int cx, int cy) {
  PixelSet pixels;
  for (const auto& [x, y] : offsets) pixels.insert({cx + x, cy + y});
  return pixels;
}

// Takes its first set by value and grows that copy, so the shared constants passed in stay
// unchanged; pixels in both sets are kept once.
PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// std::set_difference needs both inputs in the same sorted order, which the sets' own iteration
// supplies.
PixelSet Minus(const PixelSet& a, const PixelSet& b) {
  PixelSet result;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
  return result;
}

// Rows y0 to y1, each from x0 to x1.
PixelSet Block(int x0, int x1, int y0, int y1) {
  PixelSet s;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) s.insert({x, y});
  return s;
}

// The outline points of radius r, from the circle tables.
std::vector<Point> Ring(int r) {
  std::vector<Point> quadrant(2000);
  std::vector<Point> ring(2000);
  std::int32_t n = 0;
  BuildCircleQuadrant(r, quadrant.data(), &n);
  MirrorCircleQuadrant(quadrant.data(), ring.data(), n);
  // A quadrant of n points includes both its axis ends, and neighbouring quadrants share them,
  // hence 4n - 4 distinct points. Radius 2 has the 4 points (2, 0), (2, 1), (1, 2), (0, 2), giving
  // 12. A repeated point would be flipped back when the xor test walks this list.
  ring.resize(4 * n - 4);  // the last entry repeats the first
  return ring;
}

struct Spans {
  std::vector<Point> left;
  std::vector<Point> right;
};

// The left and right tables run in parallel: entry i of each bounds the same row. Both start
// larger than needed because the row count is known only after the build, and are then cut to it.
Spans DiscRows(int r) {
  std::vector<Point> quadrant(2000);
  Spans spans{std::vector<Point>(2000), std::vector<Point>(2000)};
  std::int32_t n = 0;
  std::int32_t rows = 0;
  BuildCircleQuadrant(r, quadrant.data(), &n);
  BuildDiscSpanTables(quadrant.data(), spans.left.data(), spans.right.data(), n, &rows);
  spans.left.resize(rows);
  spans.right.resize(rows);
  return spans;
}

// ---- Small radii, pixel by pixel --------------------------------------------

const PixelSet Ring1{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const PixelSet Ring2{{2, 0},  {-2, 0}, {0, 2},  {0, -2},  {2, 1},  {2, -1},
                      {-2, 1}, {-2, -1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
// Radius 3 ends its octant on the diagonal at (2, 2).
const PixelSet Ring3{{3, 0},  {-3, 0},  {0, 3},   {0, -3},  {3, 1},  {3, -1},  {-3, 1},  {-3, -1},
                      {1, 3},  {-1, 3},  {1, -3},  {-1, -3}, {2, 2},  {2, -2},  {-2, 2},  {-2, -2}};
const PixelSet Disc1 = Union(Ring1, {{0, 0}});
// Rows 2 and -2 hold 3 pixels each and the three middle rows 5 each, 21 in all; the corners (±2,
// ±2) stay out.
const PixelSet Disc2 = Union(Block(-1, 1, 2, 2), Union(Block(-1, 1, -2, -2), Block(-2, 2, -1, 1)));
const PixelSet Disc3 = Union(Union(Block(-1, 1, 3, 3), Block(-1, 1, -3, -3)),
                              Union(Union(Block(-2, 2, 2, 2), Block(-2, 2, -2, -2)), Block(-3, 3, -1, 1)));

using Draw = void (*)(RowTable rows, int cx, int cy, int r);

// The two sets must not overlap, since a pixel holds only one final value. An empty fill set also
// asserts that 0x33 appears nowhere.
struct SmallCase {
  const char* name;
  Draw draw;
  int r;
  PixelSet ink;   // offsets that must hold 0xC2
  PixelSet fill;  // offsets that must hold 0x33
};

// GoogleTest uses this text as the test name suffix through PrintToStringParamName, so names must
// be unique and made of letters, digits or underscores.
void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

void Circle(RowTable rows, int cx, int cy, int r) { DrawCircle(rows, cx, cy, r, Ink); }
// XorInk is 0x3C5; its low byte 0xC5 turns the background 7 into 0xC2, so xor cases share the
// expected value of the drawn ones.
void Xor(RowTable rows, int cx, int cy, int r) { XorCircle(rows, cx, cy, r, XorInk); }
void Disc(RowTable rows, int cx, int cy, int r) { FillDisc(rows, cx, cy, r, Ink); }
void Bordered(RowTable rows, int cx, int cy, int r) { FillDiscBordered(rows, cx, cy, r, Ink, Fill); }

class SmallRadiusTest : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallRadiusTest, SetsExactlyItsPixels) {
  const SmallCase& c = GetParam();
  // Not square and off-centre, so that a swapped x and y or a wrong stride shows.
  TestLayer layer(13, 9, Background);
  const TestLayer before(layer);
  const int cx = 5;
  const int cy = 4;
  c.draw(layer.rows(), cx, cy, c.r);
  EXPECT_EQ(layer.pixelsOf(0xC2), Shifted(c.ink, cx, cy));
  EXPECT_EQ(layer.pixelsOf(0x33), Shifted(c.fill, cx, cy));
  // Catches pixels that changed to some third value, which the two checks by colour would miss.
  EXPECT_EQ(layer.changedFrom(before), Shifted(Union(c.ink, c.fill), cx, cy));
  EXPECT_TRUE(layer.guardsIntact());
}

// For BorderedR3 the disc has 37 pixels and its outline 16, leaving 21 for the fill.
INSTANTIATE_TEST_SUITE_P(
    Radii, SmallRadiusTest,
    testing::Values(SmallCase{"CircleR1LeavesTheCentre", Circle, 1, Ring1, {}},
                    SmallCase{"CircleR2", Circle, 2, Ring2, {}},
                    SmallCase{"CircleR3", Circle, 3, Ring3, {}},
                    SmallCase{"XorR1", Xor, 1, Ring1, {}},
                    SmallCase{"XorR2", Xor, 2, Ring2, {}},
                    SmallCase{"XorR3", Xor, 3, Ring3, {}},
                    SmallCase{"DiscR1IsAPlus", Disc, 1, Disc1, {}},
                    SmallCase{"DiscR2", Disc, 2, Disc2, {}},
                    SmallCase{"DiscR3", Disc, 3, Disc3, {}},
                    SmallCase{"BorderedR1", Bordered, 1, Ring1, {{0, 0}}},
                    SmallCase{"BorderedR2", Bordered, 2, Ring2, Block(-1, 1, -1, 1)},
                    SmallCase{"BorderedR3", Bordered, 3, Ring3, Minus(Disc3, Ring3)}),
    testing::PrintToStringParamName());

// ---- The application's radii -------------------------------------------------

TEST(Circles, RingRadiiAboutTheDisplayCentre) {
  struct Case {
    int r;
    std::size_t outline, disc;
  };
  // The radius 150 circle spans 50 to 350, well inside the 400 x 400 layer, so nothing needs
  // clipping.
  for (const Case& c : {Case{30, 168, 2909}, Case{150, 848, 71129}}) {
    SCOPED_TRACE("r = " + std::to_string(c.r));
    TestLayer circle(400, 400);
    DrawCircle(circle.rows(), 200, 200, c.r, 2);
    const PixelSet outline = circle.pixelsOf(2);
    EXPECT_EQ(outline.size(), c.outline);
    for (const Pixel& axis : {Pixel(200 + c.r, 200), Pixel(200, 200 + c.r), Pixel(200 - c.r, 200), Pixel(200, 200 - c.r)})
      EXPECT_TRUE(outline.count(axis));

    TestLayer flipped(400, 400);
    XorCircle(flipped.rows(), 200, 200, c.r, 0xFF);
    // A pixel flipped twice would be back at 0 and missing from this set.
    EXPECT_EQ(flipped.pixelsOf(0xFF), outline);
    EXPECT_EQ(flipped.pixelsOf(0).size(), 400u * 400u - c.outline);

    TestLayer disc(400, 400);
    FillDisc(disc.rows(), 200, 200, c.r, 2);
    EXPECT_EQ(disc.pixelsOf(2).size(), c.disc);

    TestLayer bordered(400, 400);
    FillDiscBordered(bordered.rows(), 200, 200, c.r, 2, 3);
    EXPECT_EQ(bordered.pixelsOf(2), outline);
    // The outline lies within the disc and replaces its fill there: 2909 - 168 = 2741 inner pixels
    // for radius 30.
    EXPECT_EQ(bordered.pixelsOf(3).size(), c.disc - c.outline);
    EXPECT_TRUE(circle.guardsIntact() && flipped.guardsIntact() && disc.guardsIntact() && bordered.guardsIntact());
  }
}

// ---- Every radius against the circle tables ----------------------------------

// A layer with a margin around the square of radius r (three columns, one row),
// centred at (r + 3, r + 1); not square, so a swapped stride shows.
struct Framed {
  int r;
  TestLayer layer;
  int cx() const { return r + 3; }
  int cy() const { return r + 1; }
  // Radius 2 gives an 11 x 7 layer centred at (5, 3), with the circle on columns 3 to 7 and rows 1
  // to 5.
  explicit Framed(int radius) : r(radius), layer(2 * radius + 7, 2 * radius + 3, Background) {}
};

// Compares pixel by pixel; the expected layer's guards are intact.
void ExpectSameLayer(const TestLayer& actual, const TestLayer& expected) {
  EXPECT_EQ(actual.changedFrom(expected), PixelSet{});
  EXPECT_TRUE(actual.guardsIntact());
}

void PaintRing(Framed& f, std::uint8_t colour) {
  for (const Point p : Ring(f.r)) f.layer.set(f.cx() + p.x, f.cy() + p.y, colour);
}

void PaintDisc(Framed& f, std::uint8_t colour) {
  const Spans spans = DiscRows(f.r);
  // Both ends of a span are included.
  for (std::size_t i = 0; i < spans.right.size(); ++i)
    for (int x = spans.left[i].x; x <= spans.right[i].x; ++x) f.layer.set(f.cx() + x, f.cy() + spans.right[i].y, colour);
}

TEST(Circles, OutlineIsTheTabulatedRing) {
  // The loop stops at the first failing radius, so one fault does not flood the log with up to 199
  // reports.
  for (int r = 2; r <= 200 && !HasFailure(); ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    Framed drawn(r);
    Framed expected(r);
    DrawCircle(drawn.layer.rows(), drawn.cx(), drawn.cy(), r, Ink);
    PaintRing(expected, 0xC2);
    ExpectSameLayer(drawn.layer, expected.layer);
  }
}

TEST(Circles, XorFlipsTheRingOnceAndASecondCallRestores) {
  for (int r = 2; r <= 200 && !HasFailure(); ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    Framed f(r);
    // A varied pattern, wrapped to 8 bits, shows that the result depends on each pixel's old
    // value; a flat background could not tell xor from a plain store.
    for (int y = 0; y < f.layer.height(); ++y)
      for (int x = 0; x < f.layer.width(); ++x) f.layer.set(x, y, static_cast<std::uint8_t>(x * 7 + y * 13));
    const TestLayer before(f.layer);
    TestLayer expected(f.layer);
    for (const Point p : Ring(r)) {
      const int x = f.cx() + p.x;
      const int y = f.cy() + p.y;
      expected.set(x, y, expected.at(x, y) ^ 0x5A);
    }
    // Only the low byte 0x5A of 0x75A may take effect, matching the expected layer.
    XorCircle(f.layer.rows(), f.cx(), f.cy(), r, 0x75A);
    ExpectSameLayer(f.layer, expected);
    XorCircle(f.layer.rows(), f.cx(), f.cy(), r, 0x75A);
    ExpectSameLayer(f.layer, before);
  }
}

TEST(Circles, DiscsAreTheSpanTablesRows) {
  for (int r = 2; r <= 200 && !HasFailure(); ++r) {
    SCOPED_TRACE("r = " + std::to_string(r));
    Framed disc(r);
    Framed expected(r);
    FillDisc(disc.layer.rows(), disc.cx(), disc.cy(), r, Ink);
    PaintDisc(expected, 0xC2);
    ExpectSameLayer(disc.layer, expected.layer);

    Framed bordered(r);
    FillDiscBordered(bordered.layer.rows(), bordered.cx(), bordered.cy(), r, Ink, Fill);
    // Reuses the expected layer: this covers every disc pixel painted above, and the ring must
    // follow because it lies on the same rows and would otherwise be overwritten.
    PaintDisc(expected, 0x33);
    PaintRing(expected, 0xC2);
    ExpectSameLayer(bordered.layer, expected.layer);

    Framed sameColours(r);
    // With one colour for both parts the result must equal the plain disc, so no gap may open
    // between outline and inside.
    FillDiscBordered(sameColours.layer.rows(), sameColours.cx(), sameColours.cy(), r, Ink, Ink);
    ExpectSameLayer(sameColours.layer, disc.layer);
  }
}

}  // namespace
